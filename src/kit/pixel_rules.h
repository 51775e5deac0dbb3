// The canvas's pixel rules, for a face whose bitmap is 32-bit pixels in memory:
// rectangles, inscribed ellipses, single pixels and copied boxes, each clipped
// to the bitmap. The pixel values are already in the face's own order. None
// throws (a board makes tens of thousands of these calls a paint).
#pragma once

#include <cstddef>
#include <cstdint>

struct PixelArea {
  std::uint32_t* bits;
  int width, height;
  std::ptrdiff_t stride;  // pixels from one row to the next

  void Dot(int x, int y, std::uint32_t c) noexcept {
    if (x >= 0 && x < width && y >= 0 && y < height) bits[y * stride + x] = c;
  }
  // Pixels x1 <= x < x2 of a row.
  void Span(int y, int x1, int x2, std::uint32_t c) noexcept;
  // The outer ring in the pen's value, the rest in the brush's.
  void Rectangle(int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t brush) noexcept;
  // The ellipse inscribed in the area: a one-pixel outline in the pen's value, inside the brush's.
  void Ellipse(int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t brush) noexcept;
  // A w by h box of pixels (rows `box_stride` apart) with its top-left at (x, y).
  void Copy(int x, int y, const std::uint32_t* box, int w, int h, std::ptrdiff_t box_stride) noexcept;
};
