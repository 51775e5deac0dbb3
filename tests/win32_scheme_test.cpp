// The player's colour scheme on Windows: with the system's colours set to a
// high-contrast scheme, every window and control of the layer's own shows it,
// while the board keeps its classic picture; the classic scheme comes back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fixture.h"
#include "win32.h"

namespace {

double Luminance(TColor c) {
  auto channel = [](unsigned v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel((c >> 16) & 0xFF);
}
double Contrast(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
int Count(const driver::Shot& shot, int x0, int y0, int w, int h, TColor colour) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += shot.At(x, y) == colour;
  return n;
}

constexpr TColor kYellow = RGB(255, 255, 0);
constexpr int kIndices[] = {COLOR_BTNFACE,      COLOR_BTNTEXT,   COLOR_WINDOW, COLOR_WINDOWTEXT,
                            COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DFACE};

class SystemScheme : public DialogTest {
 protected:
  void SetUp() override {
    for (int i = 0; i < int(std::size(kIndices)); ++i) kept_[i] = GetSysColor(kIndices[i]);
    const COLORREF scheme[] = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0), kYellow,
                               RGB(255, 255, 255), RGB(0, 255, 255),   RGB(0, 0, 0)};
    ASSERT_TRUE(SetSysColors(int(std::size(kIndices)), kIndices, scheme));
    DialogTest::SetUp();
  }
  void TearDown() override {
    DialogTest::TearDown();
    SetSysColors(int(std::size(kIndices)), kIndices, kept_);
  }

 private:
  COLORREF kept_[std::size(kIndices)] = {};
};

TEST_F(SystemScheme, TheMainWindowFollowsItAndTheBoardStaysClassic) {
  LayBoard(9, {{1, 1}});
  Click(Button::Left, CellMiddle(9, 9));
  driver::Expose(Form1);
  const driver::Shot shot = driver::Shown(Form1);
  EXPECT_EQ(shot.At(3, 20), clBlack) << "the panel's face";
  EXPECT_EQ(shot.At(0, 0), clWhite) << "the panel's light edge";
  EXPECT_EQ(shot.At(shot.width - 1, 20), RGB(0, 255, 255)) << "the panel's shadow edge";
  const TLabel* counter = Form1->Label1;
  EXPECT_GT(Count(shot, counter->Left(), counter->Top(), counter->Width(), counter->Height(), kYellow), 0)
      << "the mine counter's digits";
  const TSpeedButton* b = Form1->SpeedButton1;
  const TColor face = shot.At(b->Left() + 3, b->Top() + b->Height() / 2);
  double caption = 1;
  for (int y = b->Top() + 3; y < b->Top() + b->Height() - 3; ++y)
    for (int x = b->Left() + 3; x < b->Left() + b->Width() - 3; ++x)
      caption = std::max(caption, Contrast(shot.At(x, y), face));
  EXPECT_GE(caption, 4.5) << "the button's caption against its face";
  const Point closed = CellAt(1, 1), opened = CellAt(5, 5);
  EXPECT_EQ(shot.At(closed.x + 10, closed.y + 10), ClassicColour(clBtnFace));
  EXPECT_EQ(shot.At(opened.x + 1, opened.y + 1), ClassicColour(clBtnFace));
}

TEST_F(SystemScheme, TheDialogFollowsIt) {
  driver::Shot shot;
  Inside(OKRightDlg, [&] {
    shot = driver::Shown(OKRightDlg);
    driver::PressKey(driver::Key::Escape);
  });
  driver::Choose(Form1->N3);
  ASSERT_GT(shot.width, 0);
  EXPECT_EQ(shot.At(2, 2), clBlack) << "the dialog's background";
  const TLabel* label = OKRightDlg->Label1;
  EXPECT_GT(Count(shot, label->Left(), label->Top(), label->Width(), label->Height(), kYellow), 0) << "a label's text";
}

}  // namespace
