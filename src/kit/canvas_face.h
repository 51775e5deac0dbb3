// What a face gives the shared canvas (canvas.cpp): its bitmap's pixels in
// memory, in its own pixel format, and its platform's drawing of a text's box.
#pragma once

#include <string>

#include "graphics.h"
#include "pixel_rules.h"
#include "text_boxes.h"

// The face's pixels of a new bitmap of width by height (neither negative), all white.
TBitmap::Impl* NewBitmapImpl(int width, int height);

// The bitmap's pixels, their format told (PixelArea's shifts and alpha).
PixelArea BitmapPixels(TBitmap* bitmap);

// The box of `text` in `font` on `background`, drawn by the platform in the
// face's pixel values: two colours, the text's and the background's. Called
// once for each distinct font, text and colours (CachedTextBox keeps them).
TextBox DrawTextBox(const TFont& font, const std::string& text, TColor background);
