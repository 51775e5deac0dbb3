// The canvas's pixel rules, for the faces' bitmaps of 32-bit pixels in memory:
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
  // Where a pixel value holds a colour's red and blue bytes (green is always
  // bits 8 to 15), and the bits every pixel carries besides (an opaque alpha).
  int red_shift = 0, blue_shift = 16;
  std::uint32_t alpha = 0;

  // A layer colour (0x00BBGGRR) as this area's pixel value, and back.
  std::uint32_t Value(std::uint32_t colour) const {
    return ((colour & 0xFF) << red_shift) | (colour & 0xFF00) | (((colour >> 16) & 0xFF) << blue_shift) | alpha;
  }
  std::uint32_t Colour(std::uint32_t value) const {
    return ((value >> red_shift) & 0xFF) | (value & 0xFF00) | (((value >> blue_shift) & 0xFF) << 16);
  }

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
