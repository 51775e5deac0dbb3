// The player's colour scheme from the desktop's platform theme: run with a
// high-contrast palette of the test's own (tests/qt6ct), every window and control
// shows it, while the board keeps its classic picture.
#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "fixture.h"
#include "graphics_impl.h"
#include "testing.h"

namespace {

TColor Role(QPalette::ColorRole role) { return FromQRgb(QApplication::palette().color(QPalette::Active, role).rgb()); }

// The contrast of two colours by their relative luminance, 1 to 21.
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

// How many pixels of the area show the colour.
int Count(const driver::Shot& shot, int x0, int y0, int w, int h, TColor colour) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += shot.At(x, y) == colour;
  return n;
}

class DesktopScheme : public DialogTest {
 protected:
  void SetUp() override {
    // The scheme of tests/qt6ct: black faces, yellow text, white button captions.
    ASSERT_EQ(Role(QPalette::Window), clBlack) << "the platform theme's palette was not read";
    ASSERT_EQ(Role(QPalette::WindowText), RGB(255, 255, 0));
    DialogTest::SetUp();
  }
};

TEST_F(DesktopScheme, TheMainWindowFollowsItAndTheBoardStaysClassic) {
  LayBoard(9, {{1, 1}});
  Click(Button::Left, CellMiddle(9, 9));
  const driver::Shot shot = driver::Shown(Form1);
  EXPECT_EQ(shot.At(3, 20), Role(QPalette::Window)) << "the panel's face";
  EXPECT_EQ(shot.At(0, 0), Role(QPalette::Light)) << "the panel's light edge";
  EXPECT_EQ(shot.At(shot.width - 1, 20), Role(QPalette::Dark)) << "the panel's shadow edge";
  const TLabel* counter = Form1->Label1;
  EXPECT_GT(
      Count(shot, counter->Left(), counter->Top(), counter->Width(), counter->Height(), Role(QPalette::WindowText)), 0)
      << "the mine counter's digits";
  // The caption, drawn smooth, against the face it stands on: no caption in its face's colour.
  const TSpeedButton* b = Form1->SpeedButton1;
  const TColor face = shot.At(b->Left() + 3, b->Top() + b->Height() / 2);
  double caption = 1;
  for (int y = b->Top() + 3; y < b->Top() + b->Height() - 3; ++y)
    for (int x = b->Left() + 3; x < b->Left() + b->Width() - 3; ++x)
      caption = std::max(caption, Contrast(shot.At(x, y), face));
  EXPECT_GE(caption, 4.5) << "the button's caption against its face";
  EXPECT_LT(Contrast(face, Role(QPalette::Button)), 1.5) << "the button's face in the scheme's";
  // The board: a closed cell's face and an opened cell in their classic colours.
  const Point closed = CellAt(1, 1), opened = CellAt(5, 5);
  EXPECT_EQ(shot.At(closed.x + 10, closed.y + 10), ClassicColour(clBtnFace));
  EXPECT_EQ(shot.At(opened.x + 1, opened.y + 1), ClassicColour(clBtnFace));
}

TEST_F(DesktopScheme, TheDialogFollowsIt) {
  driver::Shot shot;
  Inside(OKRightDlg, [&] {
    shot = driver::Shown(OKRightDlg);
    driver::PressKey(driver::Key::Escape);
  });
  driver::Choose(Form1->N3);
  ASSERT_GT(shot.width, 0);
  EXPECT_EQ(shot.At(2, 2), Role(QPalette::Window)) << "the dialog's background";
  const TLabel* label = OKRightDlg->Label1;
  EXPECT_GT(Count(shot, label->Left(), label->Top(), label->Width(), label->Height(), Role(QPalette::WindowText)), 0)
      << "a label's text";
}

}  // namespace
