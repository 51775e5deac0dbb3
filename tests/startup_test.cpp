// Start-up: the main window as laid out, the start state, the timer, and the
// default error handler, on every face.
#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>

#include "case_names.h"
#include "fixture.h"

namespace {
// Halves the spare space, rounding down, and gives 0 when the window is larger than the screen:
// 800 and 231 give 284, while 200 and 300 would give -50 and so give 0.
int Centred(int screen, int window) { return std::max((screen - window) / 2, 0); }
}  // namespace

TEST_F(GameTest, StartsAsLaidOut) {
  EXPECT_EQ(Form1->Caption(), "Kelmora Сапёр");
  EXPECT_EQ(Form1->ClientWidth(), 231);
  EXPECT_EQ(Form1->ClientHeight(), 292);
  // Centring goes by the outer width and height, not by the client size checked above.
  EXPECT_EQ(Form1->Left(), Centred(Screen->Width(), Form1->Width()));
  EXPECT_EQ(Form1->Top(), Centred(Screen->Height(), Form1->Height()));
  EXPECT_EQ(Form1->Panel1->Height(), 39);
  EXPECT_EQ(Form1->Panel1->Width(), 231);
  EXPECT_EQ(Form1->Label1->Caption(), "000");
  EXPECT_EQ(Form1->Label1->Left(), 8);
  EXPECT_EQ(Form1->Label1->Top(), 8);
  // At -1000 the label lies far left of the client area, so the timer tests read the seconds from
  // its caption rather than from the picture.
  EXPECT_EQ(Form1->Label2->Left(), -1000);
  EXPECT_EQ(Form1->SpeedButton1->Caption(), "Новая игра");
  EXPECT_EQ(Form1->SpeedButton1->Left(), 80);
  EXPECT_EQ(Form1->SpeedButton1->Top(), 8);
  EXPECT_EQ(Form1->SpeedButton1->Width(), 73);
  EXPECT_EQ(Form1->SpeedButton1->Height(), 27);
  EXPECT_FALSE(Form1->Timer1->Enabled());
  EXPECT_EQ(Form1->Timer1->Interval(), 1000);
  EXPECT_FALSE(Form1->Image1->Visible());
  EXPECT_EQ(Form1->Image1->Width(), 2000);
  EXPECT_EQ(Form1->Image1->Height(), 2000);
  EXPECT_EQ(Form1->ImageList1->Count(), 1);
}

// No game has been laid out yet, which is why FlagsLeft is 0 although MineCount is already 13.
TEST_F(GameTest, StartStateIsZeroButTheSettings) {
  EXPECT_EQ(Form1->CellCount, 9);
  EXPECT_EQ(Form1->CellSize, 20);
  EXPECT_EQ(Form1->MineCount, 13);
  EXPECT_EQ(Form1->FlagsLeft, 0);
  EXPECT_EQ(Form1->BlastX, 0);
  EXPECT_EQ(Form1->BlastY, 0);
  // Both indices run from 0 to kGridSize inclusive, so the border row and column 0 are checked
  // along with the cells of the board.
  for (int x = 0; x <= kGridSize; ++x)
    for (int y = 0; y <= kGridSize; ++y)
      ASSERT_TRUE(Form1->Cells[x][y] == 0 && Form1->Opened[x][y] == 0 && Form1->Flags[x][y] == 0) << x << "," << y;
}

// The rows start at 39, the height of the panel, and every pixel from there down to row 291 must
// have the button face colour.
TEST_F(GameTest, NothingIsDrawnUnderThePanelAtStart) {
  const driver::Shot shown = driver::Shown(Form1);
  ASSERT_EQ(shown.width, 231);
  ASSERT_EQ(shown.height, 292);
  for (int y = 39; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) ASSERT_EQ(shown.At(x, y), ClassicColour(clBtnFace)) << x << "," << y;
}

TEST_F(GameTest, TimerCountsFromEachNewGame) {
  Form1->SpeedButton1Click(nullptr);
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_EQ(Form1->Timer1->Tag(), 0);
  EXPECT_EQ(Form1->Label2->Caption(), "0");
  // The limit of 2500 ms leaves room for a late tick of the 1000 ms timer.
  ASSERT_TRUE(WaitFor([] { return Form1->Label2->Caption() == "1"; }, 2500));
  EXPECT_EQ(Form1->Timer1->Tag(), 1);

  // A new game part-way through a second sets "0" at once and keeps the
  // running period: the next tick comes sooner than a full second later.
  driver::Pump(600);
  Form1->SpeedButton1Click(nullptr);
  const auto since = std::chrono::steady_clock::now();
  EXPECT_EQ(Form1->Label2->Caption(), "0");
  ASSERT_TRUE(WaitFor([] { return Form1->Label2->Caption() == "1"; }, 2500));
  // About 600 ms of the period had passed before the new game, so some 400 ms remain. A restarted
  // period would take the full 1000 ms and break the 850 ms bound.
  EXPECT_LT(std::chrono::steady_clock::now() - since, std::chrono::milliseconds(850));
}

TEST_F(GameTest, TimerKeepsCountingAfterABlast) {
  LayBoard(9, {{1, 1}});
  Click(Button::Left, CellMiddle(1, 1));
  // Without this check a press that missed the mine would let the test pass on an ordinary running
  // game.
  ASSERT_NE(Form1->BlastX, 0);
  ASSERT_TRUE(WaitFor([] { return Form1->Label2->Caption() == "1"; }, 2500));
}

// One message and the text the box must show for it. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct StopCase {
  const char* name;
  const char* message;
  const char* shown;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class ErrorBoxTest : public GameTest, public ::testing::WithParamInterface<StopCase> {};

// An error escaping a handler reaches the default error box, captioned with the
// title, with a full stop after a last character that sorts after "."; the
// program goes on handling events.
TEST_P(ErrorBoxTest, ReportsAndGoesOn) {
  int clicks = 0;
  // Replaces the game's own handler, so the presses start no new game. The count goes up before
  // the throw, so a press that fails is still counted.
  Form1->SpeedButton1->OnClick = [&](TObject*) {
    ++clicks;
    throw Exception(GetParam().message);
  };
  TSpeedButton* button = Form1->SpeedButton1;
  // With the button at 80, 8 and sized 73 by 27, this is the point 116, 21.
  const Point middle{button->Left() + button->Width() / 2, button->Top() + button->Height() / 2};
  driver::ClickOnScreen(Form1, Button::Left, middle);
  ASSERT_TRUE(WaitFor([this] { return !reported.empty(); })) << "no error reached the box";
  EXPECT_EQ(reported[0].text, GetParam().shown);
  EXPECT_EQ(reported[0].caption, "Kelmora Сапёр");
  driver::ClickOnScreen(Form1, Button::Left, middle);
  // A second call of the handler shows that events are still delivered after the first error.
  ASSERT_TRUE(WaitFor([&] { return clicks == 2; })) << "the second press never came";
  EXPECT_EQ(reported.size(), 2u);
}

// "!" and ")" sort before "." and stay as they are, and "." itself is not doubled. "/" comes just
// after "." and so gets a stop, as digits and letters do. An empty text has no last character and
// stays empty.
INSTANTIATE_TEST_SUITE_P(FullStop, ErrorBoxTest,
                         ::testing::Values(StopCase{"after_a_letter", "abc", "abc."},
                                           StopCase{"after_a_full_stop", "abc.", "abc."},
                                           StopCase{"after_an_exclamation_mark", "abc!", "abc!"},
                                           StopCase{"after_a_parenthesis", "(abc)", "(abc)"},
                                           StopCase{"after_a_slash", "a/", "a/."},
                                           StopCase{"after_a_digit", "12", "12."}, StopCase{"empty_text", "", ""},
                                           StopCase{"after_a_cyrillic_letter", "ошибка", "ошибка."}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });
