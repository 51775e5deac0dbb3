// Bitmaps and their canvas on the web face: pixels in the program's memory, in
// the byte order of the page's canvas, drawn here by the layer's own rules.
#include "graphics.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "face.h"
#include "page.h"

namespace {
// A layer colour (red in the low byte) is the canvas's RGBA with alpha 255.
constexpr std::uint32_t Opaque(TColor c) { return (c & 0xFFFFFFu) | 0xFF000000u; }

struct Pixels {
  explicit Pixels(TBitmap* b) : impl(*FaceAccess::Impl(b)), w(impl.width), h(impl.height) {}
  TBitmap::Impl& impl;
  int w, h;
  void Dot(int x, int y, std::uint32_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) impl.pixels[std::size_t(y) * w + x] = c;
  }
  void Span(int y, int x1, int x2, std::uint32_t c) {
    if (y < 0 || y >= h) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, w);
    if (x1 < x2)
      std::fill(impl.pixels.begin() + std::ptrdiff_t(y) * w + x1, impl.pixels.begin() + std::ptrdiff_t(y) * w + x2, c);
  }
};

// The ellipse inscribed in a w by h area, as a mask: 0 outside, 1 inside, 2 on
// the outline (an inside pixel next to an outside one).
const std::vector<unsigned char>& EllipseMask(int w, int h) {
  static std::map<std::pair<int, int>, std::vector<unsigned char>> cache;
  auto [it, fresh] = cache.try_emplace({w, h});
  if (!fresh) return it->second;
  std::vector<unsigned char>& mask = it->second;
  mask.assign(std::size_t(w) * h, 0);
  const double a = w / 2.0, b = h / 2.0;
  auto inside = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= w || j >= h) return false;
    const double u = (i + 0.5 - a) / a, v = (j + 0.5 - b) / b;
    return u * u + v * v <= 1.0;
  };
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (inside(i, j)) {
        const bool edge = !inside(i - 1, j) || !inside(i + 1, j) || !inside(i, j - 1) || !inside(i, j + 1);
        mask[std::size_t(j) * w + i] = edge ? 2 : 1;
      }
  return mask;
}

// A text's box: its advance by the font's full height, each pixel the text's or
// the box's colour (two colours, as on the other faces: no blending of edges).
struct TextBox {
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;
};
const TextBox& RenderedText(const TFont& font, const std::string& text, TColor background) {
  using Key = std::tuple<std::string, int, unsigned, TColor, TColor, std::string>;
  static std::map<Key, TextBox> cache;
  auto [it, fresh] = cache.try_emplace(Key{font.Name, font.Height, font.Style, font.Color, background, text});
  TextBox& box = it->second;
  if (!fresh) return box;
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

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  if (X2 <= X1 || Y2 <= Y1) return;
  Pixels px(target_);
  const std::uint32_t pen = Opaque(Pen.Color), brush = Opaque(Brush.Color);
  for (int y = std::max(Y1, 0); y < std::min(Y2, px.h); ++y) {
    if (y == Y1 || y == Y2 - 1) {
      px.Span(y, X1, X2, pen);
    } else {
      px.Dot(X1, y, pen);
      px.Span(y, X1 + 1, X2 - 1, brush);
      px.Dot(X2 - 1, y, pen);
    }
  }
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  const int w = X2 - X1, h = Y2 - Y1;
  if (w <= 0 || h <= 0) return;
  const std::vector<unsigned char>& mask = EllipseMask(w, h);
  Pixels px(target_);
  const std::uint32_t colours[3] = {0, Opaque(Brush.Color), Opaque(Pen.Color)};
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (const unsigned char m = mask[std::size_t(j) * w + i]) px.Dot(X1 + i, Y1 + j, colours[m]);
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  const TextBox& box = RenderedText(Font, Text, Brush.Color);
  Pixels px(target_);
  const int x1 = std::max(X, 0), x2 = std::min(X + box.w, px.w);
  if (x1 >= x2) return;
  for (int y = std::max(Y, 0); y < std::min(Y + box.h, px.h); ++y)
    std::memcpy(&px.impl.pixels[std::size_t(y) * px.w + x1], &box.pixels[std::size_t(y - Y) * box.w + (x1 - X)],
                std::size_t(x2 - x1) * sizeof(std::uint32_t));
}

void TCanvas::SetPixel(int X, int Y, TColor Color) { Pixels(target_).Dot(X, Y, Opaque(Color)); }

TColor TCanvas::Pixel(int X, int Y) const {
  const TBitmap::Impl& b = *FaceAccess::Impl(target_);
  if (X < 0 || Y < 0 || X >= b.width || Y >= b.height) return clBlack;
  return b.pixels[std::size_t(Y) * b.width + X] & 0xFFFFFFu;
}
