#include "pixel_rules.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {
// Which pixels of a w x h box belong to the inscribed ellipse: 0 outside,
// 1 inside, 2 on its one-pixel outline. Cached by size; boards use a handful.
const std::vector<unsigned char>& EllipseMask(int w, int h) {
  static std::map<std::pair<int, int>, std::vector<unsigned char>> cache;
  auto [it, fresh] = cache.try_emplace({w, h});
  if (!fresh) return it->second;
  std::vector<unsigned char>& mask = it->second;
  mask.assign(static_cast<std::size_t>(w) * h, 0);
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
        mask[static_cast<std::size_t>(j) * w + i] = edge ? 2 : 1;
      }
  return mask;
}

// A w x h rectangle wholly inside the bitmap, from its top-left pixel: the
// outer ring in the pen's value, the rest in the brush's. With W above 0 the
// width is known when compiled: a board's cells are a few pixels wide, and
// fills of a length known only at run time cost more than their pixels.
template <int W>
void Ring(std::uint32_t* row, std::ptrdiff_t stride, int w, int h, std::uint32_t pen, std::uint32_t brush) noexcept {
  if constexpr (W > 0) w = W;
  std::fill(row, row + w, pen);
  for (int y = 1; y < h - 1; ++y) {
    row += stride;
    row[0] = pen;
    if (w > 2) std::fill(row + 1, row + w - 1, brush);
    row[w - 1] = pen;
  }
  if (h > 1) std::fill(row + stride, row + stride + w, pen);
}
}  // namespace

void PixelArea::Span(int y, int x1, int x2, std::uint32_t c) noexcept {
  if (y < 0 || y >= height) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width);
  if (x1 < x2) std::fill(bits + y * stride + x1, bits + y * stride + x2, c);
}

void PixelArea::Rectangle(int X1, int Y1, int X2, int Y2, std::uint32_t pen, std::uint32_t brush) noexcept {
  if (X2 <= X1 || Y2 <= Y1) return;
  if (X1 >= 0 && Y1 >= 0 && X2 <= width && Y2 <= height) {
    // Wholly inside the bitmap, as every board cell is: no clipping per pixel.
    std::uint32_t* const at = bits + Y1 * stride + X1;
    const int h = Y2 - Y1;
    const int w = X2 - X1;
    // By width, the narrow widths' code in line: called through a table of
    // them, a board's covered cells took a tenth longer in the browsers.
    switch (w) {
      case 1:
        return Ring<1>(at, stride, w, h, pen, brush);
      case 2:
        return Ring<2>(at, stride, w, h, pen, brush);
      case 3:
        return Ring<3>(at, stride, w, h, pen, brush);
      case 4:
        return Ring<4>(at, stride, w, h, pen, brush);
      case 5:
        return Ring<5>(at, stride, w, h, pen, brush);
      case 6:
        return Ring<6>(at, stride, w, h, pen, brush);
      case 7:
        return Ring<7>(at, stride, w, h, pen, brush);
      case 8:
        return Ring<8>(at, stride, w, h, pen, brush);
      default:
        return Ring<0>(at, stride, w, h, pen, brush);
    }
  }
  const int top = std::max(Y1, 0), bottom = std::min(Y2, height);
  for (int y = top; y < bottom; ++y) {
    if (y == Y1 || y == Y2 - 1) {
      Span(y, X1, X2, pen);
    } else {
      Dot(X1, y, pen);
      Span(y, X1 + 1, X2 - 1, brush);
      Dot(X2 - 1, y, pen);
    }
  }
}

void PixelArea::Ellipse(int X1, int Y1, int X2, int Y2, std::uint32_t pen, std::uint32_t brush) noexcept {
  const int w = X2 - X1, h = Y2 - Y1;
  if (w <= 0 || h <= 0) return;
  // A board's discs share one size: the last mask serves without a lookup.
  static const std::vector<unsigned char>* last = nullptr;
  static int last_w = 0, last_h = 0;
  if (!last || w != last_w || h != last_h) {
    last = &EllipseMask(w, h);
    last_w = w;
    last_h = h;
  }
  const std::vector<unsigned char>& mask = *last;
  const std::uint32_t colours[3] = {0, brush, pen};
  const unsigned char* m = mask.data();
  if (X1 >= 0 && Y1 >= 0 && X2 <= width && Y2 <= height) {
    // Wholly inside the bitmap, as every board disc is: no clipping per pixel.
    for (std::uint32_t* row = bits + Y1 * stride + X1; row != bits + Y2 * stride + X1; row += stride, m += w)
      for (int i = 0; i < w; ++i)
        if (m[i]) row[i] = colours[m[i]];
    return;
  }
  for (int j = 0; j < h; ++j, m += w)
    for (int i = 0; i < w; ++i)
      if (m[i]) Dot(X1 + i, Y1 + j, colours[m[i]]);
}

void PixelArea::Copy(int X, int Y, const std::uint32_t* box, int w, int h, std::ptrdiff_t box_stride) noexcept {
  const int x1 = std::max(X, 0), x2 = std::min(X + w, width);
  if (x1 >= x2) return;
  const int y1 = std::max(Y, 0), y2 = std::min(Y + h, height);
  const int n = x2 - x1;
  for (int y = y1; y < y2; ++y) {
    std::uint32_t* to = bits + y * stride + x1;
    const std::uint32_t* from = box + (y - Y) * box_stride + (x1 - X);
    if (n > 8) {
      std::memcpy(to, from, std::size_t(n) * sizeof(std::uint32_t));
    } else {
      // A board's digits are a few pixels wide: a call per row would cost more than its pixels.
      for (int i = 0; i < n; ++i) to[i] = from[i];
    }
  }
}
