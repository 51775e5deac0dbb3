// Bitmaps on the web face: pixels in the program's memory, in the byte order of
// the page's canvas, in which the shared canvas (canvas.cpp) draws; the page
// draws the text boxes it copies.
#include "graphics.h"

#include <algorithm>
#include <cstring>

#include "face.h"
#include "page.h"
#include "web.h"

namespace {
// A layer colour (red in the low byte) is the canvas's RGBA with alpha 255.
std::uint32_t Opaque(TColor c) { return (ColorToRGB(c) & 0xFFFFFFu) | 0xFF000000u; }
}  // namespace

// The bitmap's pixels: the canvas's RGBA bytes, red first, opaque.
PixelArea face::BitmapPixels(TBitmap* b) {
  TBitmap::Impl* impl = FaceAccess::Impl(b);
  return {impl->pixels.data(), b->Width(), b->Height(), b->Width(), 0, 16, 0xFF000000u};
}

// A text's box, drawn by the page in two colours (no blending of edges, as on
// the other faces).
TextBox face::DrawTextBox(const TFont& font, const std::string& text, TColor background) {
  TextBox box;
  const std::string css = CssFont(font);
  int m[3] = {};
  kit_measure(css.c_str(), text.c_str(), m);
  box.w = m[0];
  box.h = m[1];
  if (box.w <= 0 || box.h <= 0) return box;
  std::vector<std::uint8_t> rgba(std::size_t(box.w) * box.h * 4);
  kit_text_pixels(css.c_str(), text.c_str(), "#000", "#fff", box.w, box.h, m[2], rgba.data());
  box.pixels.resize(std::size_t(box.w) * box.h);
  for (std::size_t i = 0; i < box.pixels.size(); ++i)
    box.pixels[i] = rgba[i * 4 + 1] < 128 ? Opaque(font.Color) : Opaque(background);
  return box;
}

TBitmap::Impl* face::NewBitmap(int width, int height) {
  auto* impl = new TBitmap::Impl;
  impl->pixels.assign(std::size_t(width) * height, Opaque(clWhite));
  return impl;
}
void face::FreeBitmap(TBitmap::Impl* impl) { delete impl; }
