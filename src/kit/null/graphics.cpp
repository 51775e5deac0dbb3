// The null face's bitmaps: layer colours in memory, in which the shared canvas
// draws; and its text, each character a block in the font's colour.
#include <algorithm>

#include "message_fit.h"
#include "null.h"

PixelArea face::BitmapPixels(TBitmap* bitmap) {
  TBitmap::Impl* impl = FaceAccess::Impl(bitmap);
  return {impl->pixels.data(), bitmap->Width(), bitmap->Height(), bitmap->Width()};
}

TBitmap::Impl* face::NewBitmap(int width, int height) {
  auto* impl = new TBitmap::Impl;
  impl->pixels.assign(std::size_t(width) * std::size_t(height), clWhite);
  return impl;
}
void face::FreeBitmap(TBitmap::Impl* bitmap) { delete bitmap; }

// A character's cell is background but for a block of all its columns but the
// last, a quarter of the height in from top and bottom; a space is background only.
TextBox face::DrawTextBox(const TFont& font, const std::string& text, TColor background) {
  TextBox box;
  const std::u16string chars = Utf16(text);
  const int cell = null::TextWidth(font, "0");
  box.w = null::TextWidth(font, text);
  box.h = null::LineHeight(font);
  box.pixels.assign(std::size_t(box.w) * std::size_t(box.h), ColorToRGB(background));
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == u' ') continue;
    for (int y = box.h / 4; y < box.h - box.h / 4; ++y)
      for (int x = 0; x < std::max(cell - 1, 1); ++x)
        box.pixels[std::size_t(y) * std::size_t(box.w) + i * cell + std::size_t(x)] = ColorToRGB(font.Color);
  }
  return box;
}
