// Fitting a long message to the screen, with every character one pixel wide but
// for 'W', which is three: a table of texts, widths and line counts and what shows.
#include "message_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_names.h"

namespace {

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
  EXPECT_EQ(FitMessage(f.text, Advance, f.width, f.lines), f.shown);
}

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

}  // namespace
