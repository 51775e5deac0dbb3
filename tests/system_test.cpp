// The run-time helpers: truncation, conversions and the random source.
#include "system.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "case_names.h"

// Checks the number helpers at the edges of the 32-bit range, where a plain conversion or product
// would go wrong, and the random source that can be swapped for a fixed one. The StrToInt tables
// are split in two: texts that must give a value, and texts that must throw and leave
// TryStrToInt's output alone.
TEST(Trunc, TowardZero) {
  EXPECT_EQ(Trunc(26.67), 26);
  EXPECT_EQ(Trunc(-0.25), 0);
  EXPECT_EQ(Trunc(-5.9), -5);
  EXPECT_EQ(Trunc(409.6), 409);
  EXPECT_EQ(Trunc(2147483647.0), INT_MAX);
  EXPECT_THROW(Trunc(2147483648.0), EInvalidOp);
  EXPECT_THROW(Trunc(1.0 / 0.0), EInvalidOp);
}

TEST(IntToStr, PlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(9), "9");
  EXPECT_EQ(IntToStr(10), "10");
  EXPECT_EQ(IntToStr(13), "13");
  EXPECT_EQ(IntToStr(-1), "-1");
  EXPECT_EQ(IntToStr(-5), "-5");
  EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
  EXPECT_EQ(IntToStr(INT_MAX), "2147483647");
}

// 46341 squared is 2147488281, just over INT_MAX; less 2^32 it becomes -2147479015. 65536 squared
// is exactly 2^32, which leaves 0.
TEST(MulWrap, WrapsAt32Bits) {
  EXPECT_EQ(MulWrap(190, 190), 36100);
  EXPECT_EQ(MulWrap(65536, 65536), 0);
  EXPECT_EQ(MulWrap(46341, 46341), -2147479015);
}

struct Accepted {
  const char* text;
  int value;
  friend void PrintTo(const Accepted& a, std::ostream* os) { *os << a.text; }
};

class StrToIntAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(StrToIntAccepts, Value) {
  EXPECT_EQ(StrToInt(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Hexadecimal may fill all 32 bits and is read as a signed pattern, so $FFFFFFFF is -1 and
// negating it gives 1. Decimal must fit the signed range. Leading zeros don't count towards the
// length.
INSTANTIATE_TEST_SUITE_P(Forms, StrToIntAccepts,
                         ::testing::Values(Accepted{"12", 12}, Accepted{" 12", 12}, Accepted{"   12", 12},
                                           Accepted{"+12", 12}, Accepted{"-7", -7}, Accepted{"  -7", -7},
                                           Accepted{"0", 0}, Accepted{"-0", 0}, Accepted{"007", 7}, Accepted{"$14", 20},
                                           Accepted{"x14", 20}, Accepted{"X14", 20}, Accepted{"0x14", 20},
                                           Accepted{"0X14", 20}, Accepted{"$ff", 255}, Accepted{"$Ff", 255},
                                           Accepted{"-$1", -1}, Accepted{"+$A", 10}, Accepted{"2147483647", INT_MAX},
                                           Accepted{"-2147483648", INT_MIN}, Accepted{"$7FFFFFFF", INT_MAX},
                                           Accepted{"$FFFFFFFF", -1}, Accepted{"$80000000", INT_MIN},
                                           Accepted{"-$80000000", INT_MIN}, Accepted{"-$FFFFFFFF", 1},
                                           Accepted{"$000000014", 20}, Accepted{"00000000000000000012", 12}),
                         ReadableName());

class StrToIntRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(StrToIntRefuses, WithTheBoxTextInTheMessage) {
  const std::string text = GetParam();
  try {
    StrToInt(text);
    FAIL() << "accepted \"" << text << '"';
  } catch (const EConvertError& e) {
    // The message ends without a full stop; the error box adds one when it shows the text.
    EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
  }
  // 42 is a marker: a refused text must leave the caller's variable as it was.
  int value = 42;
  EXPECT_FALSE(TryStrToInt(text, value));
  EXPECT_EQ(value, 42);
}

// Blanks may only lead, one sign at most is allowed and it must precede the hex prefix, and digits
// of other scripts are refused.
INSTANTIATE_TEST_SUITE_P(Forms, StrToIntRefuses,
                         ::testing::Values("", " ", "12 ", "1 2", "12ab", "abc", "- 5", "+-1", "-+1", "--1",
                                           "2147483648", "-2147483649", "99999999999", "$100000000", "$123456789", "$",
                                           "x", "0x", "$-1", "0x-1", "$ 1", "\t12", "12\n", "12.0", "1e3", "0b101",
                                           "$G", "١٢", "１２", "двенадцать"),
                         ReadableName());

TEST(Random, DrawsLieInTheUnitInterval) {
  Randomize();
  // The bounds start reversed, so the first draw replaces both.
  double lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    const double r = Random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_LT(lo, 0.001);
  EXPECT_GT(hi, 0.999);
}

TEST(Random, SeedingsInOneClockTickDiffer) {
  // A set drops repeats, so 50 entries mean that no two seedings began with the same draw.
  std::set<double> first;
  for (int i = 0; i < 50; ++i) {
    Randomize();
    first.insert(Random());
  }
  EXPECT_EQ(first.size(), 50u);
}

TEST(Random, AReplacedSourceSurvivesSeeding) {
  double next = 0.25;
  // The source captures next by reference, so it must be removed before this test returns.
  SetRandomSource([&] { return next; });
  Randomize();
  EXPECT_EQ(Random(), 0.25);
  // An empty function brings the built-in generator back, also for tests that run later in the
  // same process.
  SetRandomSource({});
  Randomize();
  EXPECT_NE(Random(), 0.25);
}
