// Text already drawn on its background, for the faces that copy text into a
// bitmap's memory: a board paints tens of thousands of digits a call, from a
// handful of distinct boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics.h"

// A text's box: its advance by the font's full height, in the face's own pixel values.
struct TextBox {
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;
};

// The face's drawing of a text box, called once for each distinct font, text and background.
using TextBoxRenderer = TextBox (*)(const TFont& font, const std::string& text, TColor background);

// A kept box's pixels, w by h, rows w apart; they last as long as the program.
struct KeptBox {
  const std::uint32_t* pixels;
  int w, h;
};

// The box of `text` in `font` on `background`, drawn by `render` the first time
// it is asked for. It throws nothing: painting, which calls it, has no unwinding
// paths (a program out of memory for a new box ends).
KeptBox CachedTextBox(const TFont& font, const std::string& text, TColor background, TextBoxRenderer render) noexcept;
