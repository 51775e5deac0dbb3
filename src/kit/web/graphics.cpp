// Bitmaps and their canvas on the web face: pixels in the program's memory, in
// the byte order of the page's canvas, drawn here by the layer's own rules.
#include "graphics.h"

#include <algorithm>
#include <cstring>

#include "face.h"
#include "page.h"
#include "pixel_rules.h"
#include "text_boxes.h"

namespace {
// A layer colour (red in the low byte) is the canvas's RGBA with alpha 255.
constexpr std::uint32_t Opaque(TColor c) { return (c & 0xFFFFFFu) | 0xFF000000u; }

// The bitmap's pixels, for the shared pixel rules.
PixelArea Pixels(TBitmap* b) {
  TBitmap::Impl* impl = FaceAccess::Impl(b);
  return {impl->pixels.data(), impl->width, impl->height, impl->width};
}

// A text's box, drawn by the page in two colours (no blending of edges, as on
// the other faces).
TextBox Render(const TFont& font, const std::string& text, TColor background) {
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
}  // namespace

TBitmap::TBitmap(int Width, int Height) : impl_(std::make_unique<Impl>()), canvas_(this) {
  impl_->width = std::max(Width, 0);
  impl_->height = std::max(Height, 0);
  impl_->pixels.assign(std::size_t(impl_->width) * impl_->height, Opaque(clWhite));
}
TBitmap::~TBitmap() = default;
int TBitmap::Width() const { return impl_->width; }
int TBitmap::Height() const { return impl_->height; }

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) noexcept {
  Pixels(target_).Rectangle(X1, Y1, X2, Y2, Opaque(Pen.Color), Opaque(Brush.Color));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) noexcept {
  Pixels(target_).Ellipse(X1, Y1, X2, Y2, Opaque(Pen.Color), Opaque(Brush.Color));
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) noexcept {
  const TextBox& box = CachedTextBox(Font, Text, Brush.Color, Render);
  Pixels(target_).Copy(X, Y, box.pixels.data(), box.w, box.h, box.w);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) noexcept { Pixels(target_).Dot(X, Y, Opaque(Color)); }

TColor TCanvas::Pixel(int X, int Y) const {
  const TBitmap::Impl& b = *FaceAccess::Impl(target_);
  if (X < 0 || Y < 0 || X >= b.width || Y >= b.height) return clBlack;
  return b.pixels[std::size_t(Y) * b.width + X] & 0xFFFFFFu;
}
