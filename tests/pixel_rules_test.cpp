// The canvas's pixel rules on a 6 x 5 bitmap of their own, at its edges: which
// pixels each call writes, in the pen's value (p), the brush's (b) or the
// copied box's (its digits), and which it leaves (.).
#include "pixel_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks pixel by pixel what the drawing calls of PixelArea write, and how it turns colours into a
// face's pixel values and back. Each Rule row draws on a fresh bitmap filled with dots, which is
// then read back as text and compared with the picture in the row. The comparison takes in the
// whole bitmap, so a missing pixel and a stray one both fail. Many rows cross an edge, to show
// that shapes are clipped there and not moved or shrunk.
constexpr int kW = 6, kH = 5;
// The pixel values are character codes, so a bitmap can be read as rows of letters and a failure
// prints as a picture.
constexpr std::uint32_t kPen = 'p', kBrush = 'b', kUntouched = '.';

struct Rule {
  const char* name;
  // Does the drawing for the row; it may make several calls on the same area, and the rows
  // expected show them together.
  std::function<void(PixelArea&)> draw;
  std::vector<std::string> rows;
  friend void PrintTo(const Rule& r, std::ostream* os) { *os << r.name; }
};

class PixelRules : public ::testing::TestWithParam<Rule> {};

TEST_P(PixelRules, WriteExactlyTheirPixels) {
  // A new bitmap for each rule, so no rule sees what another has drawn.
  std::vector<std::uint32_t> bits(kW * kH, kUntouched);
  PixelArea area{bits.data(), kW, kH, kW};
  GetParam().draw(area);
  std::vector<std::string> rows;
  // Row y starts at y * kW, with no padding between rows. Building the string narrows each 32-bit
  // value to a char, which loses nothing for these codes.
  for (int y = 0; y < kH; ++y) rows.emplace_back(bits.begin() + y * kW, bits.begin() + (y + 1) * kW);
  EXPECT_EQ(rows, GetParam().rows);
}

// The box is stored row by row, so the digit tells which source pixel was copied: 5 is the middle
// one, at index 4.
const std::uint32_t kBox[9] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};  // 3 x 3

// Right and bottom edges are exclusive: Rectangle(1, 1, 5, 4) writes columns 1 to 4 and rows 1 to
// 3. Clipping keeps the shape's own outline where it is: Rectangle(-1, -1, 3, 2) shows brush at
// (0, 0), since its left and top outlines lie outside, and pen in column 2 and row 1. The ellipse
// from (-2, -2) to (2, 2) likewise shows just the lower right quarter of the 4 x 4 ellipse in the
// row before it.
INSTANTIATE_TEST_SUITE_P(Table, PixelRules,
                         ::testing::Values(Rule{"rectangle_inside",
                                                [](PixelArea& a) { a.Rectangle(1, 1, 5, 4, kPen, kBrush); },
                                                {"......", ".pppp.", ".pbbp.", ".pppp.", "......"}},
                                           Rule{"rectangle_over_the_top_left_corner",
                                                [](PixelArea& a) { a.Rectangle(-1, -1, 3, 2, kPen, kBrush); },
                                                {"bbp...", "ppp...", "......", "......", "......"}},
                                           Rule{"rectangle_over_the_bottom_right_corner",
                                                [](PixelArea& a) { a.Rectangle(4, 3, 8, 7, kPen, kBrush); },
                                                {"......", "......", "......", "....pp", "....pb"}},
                                           Rule{"rectangle_two_wide_is_all_outline",
                                                [](PixelArea& a) { a.Rectangle(0, 0, 2, 3, kPen, kBrush); },
                                                {"pp....", "pp....", "pp....", "......", "......"}},
                                           Rule{"rectangle_of_one_pixel",
                                                [](PixelArea& a) { a.Rectangle(2, 2, 3, 3, kPen, kBrush); },
                                                {"......", "......", "..p...", "......", "......"}},
                                           Rule{"rectangle_empty_or_reversed",
                                                [](PixelArea& a) {
                                                  // Left equals right here, so there is no column to
                                                  // draw although the height is 2.
                                                  a.Rectangle(3, 3, 3, 5, kPen, kBrush);
                                                  // Right and bottom lie before left and top; the
                                                  // corners are not swapped, so this draws nothing
                                                  // either.
                                                  a.Rectangle(4, 4, 2, 2, kPen, kBrush);
                                                },
                                                {"......", "......", "......", "......", "......"}},
                                           Rule{"rectangle_wholly_outside",
                                                [](PixelArea& a) { a.Rectangle(6, 0, 9, 3, kPen, kBrush); },
                                                {"......", "......", "......", "......", "......"}},
                                           Rule{"ellipse_corners_stay_untouched",
                                                [](PixelArea& a) { a.Ellipse(1, 0, 5, 4, kPen, kBrush); },
                                                {"..pp..", ".pbbp.", ".pbbp.", "..pp..", "......"}},
                                           Rule{"ellipse_over_the_top_left_corner",
                                                [](PixelArea& a) { a.Ellipse(-2, -2, 2, 2, kPen, kBrush); },
                                                {"bp....", "p.....", "......", "......", "......"}},
                                           Rule{"dots_outside_write_nothing",
                                                [](PixelArea& a) {
                                                  a.Dot(-1, 0, kPen);
                                                  // Column 6 of row 0 would be index 6 in the bitmap,
                                                  // the first pixel of row 1, so without a check on x
                                                  // the dot would show up there.
                                                  a.Dot(kW, 0, kPen);
                                                  // Row 5 would start at index 30, just past the end
                                                  // of the 30 pixels.
                                                  a.Dot(0, kH, kPen);
                                                  // The last pixel inside, to show that the limits do
                                                  // not cut one too many.
                                                  a.Dot(5, 4, kPen);
                                                },
                                                {"......", "......", "......", "......", ".....p"}},
                                           Rule{"copy_over_the_top_left_corner",
                                                [](PixelArea& a) { a.Copy(-1, -1, kBox, 3, 3, 3); },
                                                {"56....", "89....", "......", "......", "......"}},
                                           Rule{"copy_over_the_bottom_right_corner",
                                                [](PixelArea& a) { a.Copy(4, 3, kBox, 3, 3, 3); },
                                                {"......", "......", "......", "....12", "....45"}},
                                           Rule{"copy_wholly_inside",
                                                [](PixelArea& a) { a.Copy(1, 1, kBox, 3, 3, 3); },
                                                {"......", ".123..", ".456..", ".789..", "......"}},
                                           Rule{"copy_of_part_of_a_box_up_to_the_edges",
                                                [](PixelArea& a) {
                                                  // Two columns of a box three wide: the last argument
                                                  // is the step from one source row to the next, so
                                                  // the rows read 12, 45 and 78. They end exactly at
                                                  // column 5 and row 4.
                                                  a.Copy(4, 2, kBox, 2, 3, 3);
                                                  // Starting at index 4, the digit 5, one row of two
                                                  // pixels gives 56.
                                                  a.Copy(0, 0, kBox + 4, 2, 1, 3);
                                                },
                                                {"56....", "......", "....12", "....45", "....78"}},
                                           Rule{"copy_wholly_outside",
                                                [](PixelArea& a) { a.Copy(-3, 0, kBox, 3, 3, 3); },
                                                {"......", "......", "......", "......", "......"}}),
                         [](const ::testing::TestParamInfo<Rule>& info) { return std::string(info.param.name); });

// A face's pixel format: red and blue where it keeps them, and its opaque alpha.
TEST(PixelValues, FollowTheFacesFormat) {
  // The conversions need no bitmap, so the area has no pixels and a size of zero. Without a format
  // given, a colour is its own pixel value.
  const PixelArea layer{nullptr, 0, 0, 0};
  EXPECT_EQ(layer.Value(0x00332211u), 0x00332211u);
  // Red goes to bit 16, blue to bit 0, and the alpha is set in full. In 0x00332211 red is the low
  // byte 0x11 and blue is 0x33, so they change places around the green 0x22 and give 0xFF112233.
  const PixelArea swapped{nullptr, 0, 0, 0, 16, 0, 0xFF000000u};
  EXPECT_EQ(swapped.Value(0x00332211u), 0xFF112233u);
  // The way back drops the alpha, so the colour comes out as it went in.
  EXPECT_EQ(swapped.Colour(0xFF112233u), 0x00332211u);
}

}  // namespace
