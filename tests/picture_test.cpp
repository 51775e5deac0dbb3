// The image list's pictures read from XPM bytes: the program's flag, and
// damaged files, which read as no picture rather than as a fault.
#include "picture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Checks that XPM pictures come out as a list of opaque pixels, each with its place and colour.
// ReadPicture is tried on the flag file, at its full size, at a smaller one and with a missing
// name, while ReadXpm is given bytes directly from a table of damaged pictures. Transparent pixels
// are left out of the list, so the number of entries tells how much was read.
TEST(Picture, TheFlagIsARedPennantOnABlackPole) {
  const std::vector<OpaquePixel> flag = ReadPicture("flag.xpm", 16, 16);
  // This must stop the test on an empty list, because front() below needs at least one pixel.
  ASSERT_FALSE(flag.empty());
  int red = 0, black = 0;
  for (const OpaquePixel& p : flag) {
    ASSERT_TRUE(p.x >= 0 && p.x < 16 && p.y >= 0 && p.y < 16) << p.x << "," << p.y;
    red += p.colour == clRed;
    black += p.colour == clBlack;
  }
  EXPECT_EQ(red + black, int(flag.size())) << "only the two colours are opaque";
  EXPECT_GT(red, 0);
  EXPECT_GT(black, 0);
  // The pennant's first row: ".......rr......." is the fourth.
  EXPECT_EQ(flag.front().x, 7);
  // Places count from zero: seven dots before the first r give x 7, and the fourth row is y 3. The
  // check on front() also relies on the list starting with the topmost row.
  EXPECT_EQ(flag.front().y, 3);
  EXPECT_EQ(flag.front().colour, clRed);
}

TEST(Picture, IsCutToTheListsSize) {
  // The flag is 16 wide, so pixels from column 8 or row 6 on must be cut off, not scaled down.
  for (const OpaquePixel& p : ReadPicture("flag.xpm", 8, 6)) EXPECT_TRUE(p.x < 8 && p.y < 6) << p.x << "," << p.y;
  EXPECT_TRUE(ReadPicture("no-such-picture.xpm", 16, 16).empty());
}

struct Damaged {
  const char* name;
  std::string bytes;
  // A count of 0 covers both a picture that is refused and one whose pixels are all transparent.
  std::size_t opaque;
  friend void PrintTo(const Damaged& d, std::ostream* os) { *os << d.name; }
};

class DamagedPicture : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedPicture, ReadsAsWhatItHolds) { EXPECT_EQ(ReadXpm(GetParam().bytes, 16, 16).size(), GetParam().opaque); }

// The header gives width, height, number of colours and characters per key. A missing row refuses
// the whole picture, but a short row keeps what it has: rr under a width of 4 gives 2. With keys
// of two characters, abaa reads as ab, which is red, and aa, which is None, so 1 pixel is opaque.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPicture,
    ::testing::Values(Damaged{"whole", R"("2 1 2 1" ". c None" "r c #FF0000" "r.")", 1}, Damaged{"empty", "", 0},
                      Damaged{"no_header", R"("r c #FF0000" "rr")", 0},
                      Damaged{"fewer_rows_than_the_header_says", R"("2 3 1 1" "r c #FF0000" "rr")", 0},
                      Damaged{"a_negative_colour_count", R"("2 1 -2 1" "rr")", 0},
                      Damaged{"a_negative_height", R"("2 -1 1 1" "r c #FF0000")", 0},
                      Damaged{"an_unclosed_string", R"("2 1 1 1" "r c #FF0000" "rr)", 0},
                      Damaged{"a_row_shorter_than_the_width", R"("4 1 1 1" "r c #FF0000" "rr")", 2},
                      Damaged{"an_unknown_colour_key", R"("2 1 1 1" "r c #FF0000" "rx")", 1},
                      Damaged{"a_colour_that_is_no_number", R"("2 1 1 1" "r c #GG0000" "rr")", 0},
                      Damaged{"a_short_colour", R"("2 1 1 1" "r c #FF00" "rr")", 0},
                      Damaged{"a_header_of_three_numbers", R"("2 1 1" "r c #FF0000" "rr")", 0},
                      Damaged{"a_width_past_any_number", R"("99999999999 1 1 1" "r c #FF0000" "rr")", 0},
                      Damaged{"a_lower_case_colour", R"("2 1 1 1" "r c #ff0000" "rr")", 2},
                      Damaged{"a_key_given_twice_means_the_last", R"("2 1 2 1" "r c #FF0000" "r c None" "rr")", 0},
                      Damaged{"keys_of_two_characters", R"("2 1 2 2" "ab c #FF0000" "aa c None" "abaa")", 1}),
    [](const ::testing::TestParamInfo<Damaged>& info) { return std::string(info.param.name); });

}  // namespace
