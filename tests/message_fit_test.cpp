// Fitting a long message to the screen, with every character one pixel wide but
// for 'W', which is three: a table of texts, widths and line counts and what shows.
#include "message_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_names.h"

namespace {

// Checks by tables how a text is broken and cut to a pixel width and a number of lines, and how
// text passes between UTF-8 and UTF-16. Each Fit row goes through FitMessage with Advance as the
// measure, and the result must equal the row's shown text exactly. The Units rows are converted in
// both directions, and a last test covers halves of surrogate pairs that stand without their
// partner.
struct Fit {
  const char* name;
  std::u16string text;
  int width, lines;
  std::u16string shown;
  friend void PrintTo(const Fit& f, std::ostream* os) { *os << f.name; }
};

int Advance(char16_t c) { return c == u'W' ? 3 : 1; }

class FitMessageCases : public ::testing::TestWithParam<Fit> {};

TEST_P(FitMessageCases, Show) {
  const Fit& f = GetParam();
  // The measure is passed in, so the expected lines can be counted by hand. For aWbW at width 4, a
  // and W take 1 + 3 = 4 and fill the line; b would make 5 and starts the next one.
  EXPECT_EQ(FitMessage(f.text, Advance, f.width, f.lines), f.shown);
}

// The ellipsis takes its room from the last line: abcdefghij at width 3 in 2 lines leaves def for
// the second, which gives up f so that d, e and the mark make 3. A space where a line breaks is
// dropped.
INSTANTIATE_TEST_SUITE_P(Table, FitMessageCases,
                         ::testing::Values(Fit{"FitsAsItStands", u"abc", 10, 3, u"abc"}, Fit{"Empty", u"", 10, 3, u""},
                                           Fit{"ItsOwnLineBreaksStay", u"a\nb", 10, 3, u"a\nb"},
                                           Fit{"WrapsAtTheLastSpace", u"a bcdef", 3, 5, u"a\nbcd\nef"},
                                           Fit{"ASpaceThatOverflowsIsTheBreak", u"aa bb cc", 5, 3, u"aa bb\ncc"},
                                           Fit{"NoSpaceStartsALine", u"ab cd", 2, 3, u"ab\ncd"},
                                           Fit{"AWordTooLongBreaksInside", u"abcdefgh", 3, 5, u"abc\ndef\ngh"},
                                           Fit{"WideCharactersCount", u"aWbW", 4, 3, u"aW\nbW"},
                                           Fit{"CutWithAnEllipsisThatFits", u"abcdefghij", 3, 2, u"abc\nde\u2026"},
                                           Fit{"CutAfterItsOwnLineBreaks", u"a\nb\nc\nd", 5, 2, u"a\nb\u2026"},
                                           Fit{"AMillionCharactersShowTwoLines", std::u16string(1000000, u'x'), 10, 2,
                                               u"xxxxxxxxxx\nxxxxxxxxx\u2026"}),
                         ReadableName());

// The faces whose platform speaks UTF-8 fit the message in UTF-16 units.
struct Units {
  const char* name;
  std::string utf8;
  std::u16string utf16;
  friend void PrintTo(const Units& u, std::ostream* os) { *os << u.name; }
};

class Utf16Cases : public ::testing::TestWithParam<Units> {};

TEST_P(Utf16Cases, ConvertBothWays) {
  const Units& u = GetParam();
  EXPECT_EQ(Utf16(u.utf8), u.utf16);
  EXPECT_EQ(Utf8(u.utf16), u.utf8);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf16Cases,
                         ::testing::Values(Units{"Empty", "", u""}, Units{"Ascii", "abc.", u"abc."},
                                           Units{"Cyrillic", "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0",
                                                 u"\u0418\u0433\u0440\u0430"},
                                           Units{"ThreeBytes", "\xE2\x80\xA6", u"\u2026"},
                                           Units{"OutsideTheBasicPlaneIsAPair", "\xF0\x9F\x92\xA3", u"\xD83D\xDCA3"}),
                         ReadableName());

TEST(Utf8, ALoneHalfOfAPairBecomesTheReplacementCharacter) {
  EXPECT_EQ(Utf8(u"a\xD83D"), "a\xEF\xBF\xBD");
  // The literals are split because b is also a hex digit and would otherwise be read as part of
  // the escape before it.
  EXPECT_EQ(Utf8(u"\xDCA3"
                 u"b"),
            "\xEF\xBF\xBD"
            "b");
}

}  // namespace
