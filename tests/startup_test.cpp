// Start-up: the main window as laid out, the start settings set once, the timer,
// and the default error handler.
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QTest>

#include "case_names.h"
#include "fixture.h"
#include "testing.h"

using kit_testing::WidgetOf;

namespace {
int Centred(int screen, int window) { return std::max((screen - window) / 2, 0); }
}  // namespace

TEST_F(GameTest, StartsAsLaidOut) {
  EXPECT_EQ(Form1->Caption(), "Kelmora Сапёр");
  EXPECT_EQ(Form1->ClientWidth(), 231);
  EXPECT_EQ(Form1->ClientHeight(), 292);
  EXPECT_EQ(Form1->Left(), Centred(Screen->Width(), Form1->Width()));
  EXPECT_EQ(Form1->Top(), Centred(Screen->Height(), Form1->Height()));
  EXPECT_EQ(Form1->Panel1->Height(), 39);
  EXPECT_EQ(Form1->Panel1->Width(), 231);
  EXPECT_EQ(Form1->Label1->Caption(), "000");
  EXPECT_EQ(Form1->Label1->Left(), 8);
  EXPECT_EQ(Form1->Label1->Top(), 8);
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

TEST_F(GameTest, StartStateIsZeroButTheSettings) {
  EXPECT_EQ(Form1->CellCount, 9);
  EXPECT_EQ(Form1->CellSize, 20);
  EXPECT_EQ(Form1->MineCount, 13);
  EXPECT_EQ(Form1->FlagsLeft, 0);
  EXPECT_EQ(Form1->BlastX, 0);
  EXPECT_EQ(Form1->BlastY, 0);
  for (int x = 0; x <= kGridSize; ++x)
    for (int y = 0; y <= kGridSize; ++y)
      ASSERT_TRUE(Form1->Cells[x][y] == 0 && Form1->Opened[x][y] == 0 && Form1->Flags[x][y] == 0) << x << "," << y;
}

TEST_F(GameTest, NothingIsDrawnUnderThePanelAtStart) {
  const QImage shown = kit_testing::ShownImage(Form1);
  ASSERT_EQ(shown.size(), QSize(231, 292));
  for (int y = 39; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) ASSERT_EQ(FromQRgb(shown.pixel(x, y)), clBtnFace) << x << "," << y;
}

TEST_F(GameTest, FontsArePinnedToThePackagedFaces) {
  EXPECT_EQ(QFontInfo(WidgetOf(Form1->Label1)->font()).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(WidgetOf(Form1->Label1)->font()).pixelSize(), 19);
  EXPECT_EQ(QFontInfo(WidgetOf(Form1->SpeedButton1)->font()).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(WidgetOf(AboutBox->Label1)->font()).family(), "Liberation Mono");
}

// Closing a modal window, another window taking the activation and giving it
// back, and a repeated activation event must not set the start settings again.
TEST_F(GameTest, TimerCountsFromEachNewGame) {
  Form1->SpeedButton1Click(nullptr);
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_EQ(Form1->Timer1->Tag(), 0);
  EXPECT_EQ(Form1->Label2->Caption(), "0");
  ASSERT_TRUE(WaitFor([] { return Form1->Label2->Caption() == "1"; }, 2500));
  EXPECT_EQ(Form1->Timer1->Tag(), 1);

  // A new game part-way through a second sets "0" at once and keeps the
  // running period: the next tick comes sooner than a full second later.
  QTest::qWait(600);
  QElapsedTimer since;
  Form1->SpeedButton1Click(nullptr);
  since.start();
  EXPECT_EQ(Form1->Label2->Caption(), "0");
  ASSERT_TRUE(WaitFor([] { return Form1->Label2->Caption() == "1"; }, 2500));
  EXPECT_LT(since.elapsed(), 850);
}

TEST_F(GameTest, TimerKeepsCountingAfterABlast) {
  LayBoard(9, {{1, 1}});
  Click(Button::Left, CellMiddle(1, 1));
  ASSERT_NE(Form1->BlastX, 0);
  ASSERT_TRUE(WaitFor([] { return Form1->Label2->Caption() == "1"; }, 2500));
}

struct StopCase {
  const char* message;
  const char* shown;
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.message; }
};

class ErrorBoxTest : public GameTest, public ::testing::WithParamInterface<StopCase> {};

// An error escaping a handler reaches the default error box, captioned with the
// title, with a full stop after a last character that sorts after "."; the
// program goes on handling events.
TEST_P(ErrorBoxTest, ReportsAndGoesOn) {
  int clicks = 0;
  Form1->SpeedButton1->OnClick = [&](TObject*) {
    ++clicks;
    throw Exception(GetParam().message);
  };
  QTest::mouseClick(WidgetOf(Form1->SpeedButton1), Qt::LeftButton);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].text, GetParam().shown);
  EXPECT_EQ(reported[0].caption, "Kelmora Сапёр");
  QTest::mouseClick(WidgetOf(Form1->SpeedButton1), Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(reported.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(FullStop, ErrorBoxTest,
                         ::testing::Values(StopCase{"abc", "abc."}, StopCase{"abc.", "abc."}, StopCase{"abc!", "abc!"},
                                           StopCase{"(abc)", "(abc)"}, StopCase{"a/", "a/."}, StopCase{"12", "12."},
                                           StopCase{"", ""}, StopCase{"ошибка", "ошибка."}),
                         ReadableName());
