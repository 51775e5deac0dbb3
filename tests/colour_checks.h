// What the colour-scheme tests judge a window's pixels by: how many show a colour,
// and the contrast of two colours by their relative luminance (1 to 21).
#pragma once

#include <algorithm>
#include <cmath>

#include "driver.h"
#include "fixture.h"

inline double Luminance(TColor c) {
  auto channel = [](unsigned v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel((c >> 16) & 0xFF);
}

inline double Contrast(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How many pixels of the area show the colour.
inline int Count(const driver::Shot& shot, int x0, int y0, int w, int h, TColor colour) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += shot.At(x, y) == colour;
  return n;
}

// The strongest contrast of any pixel inside the area, less a margin, against the colour.
inline double StrongestContrast(const driver::Shot& shot, int x0, int y0, int w, int h, int margin, TColor against) {
  double most = 1;
  for (int y = y0 + margin; y < y0 + h - margin; ++y)
    for (int x = x0 + margin; x < x0 + w - margin; ++x) most = std::max(most, Contrast(shot.At(x, y), against));
  return most;
}

// A colour scheme's colours as the tests look for them.
struct Scheme {
  TColor face, text, button_face, light, shadow;
};

// The checks of a scheme, the same on every face that follows one: the windows
// and their controls in the scheme's colours, the board in its classic picture.
class SchemeTest : public DialogTest {
 protected:
  void ExpectTheMainWindowIn(const Scheme& scheme) {
    LayBoard(9, {{1, 1}});
    Click(Button::Left, CellMiddle(9, 9));
    driver::Expose(Form1);
    const driver::Shot shot = driver::Shown(Form1);
    EXPECT_EQ(shot.At(3, 20), scheme.face) << "the panel's face";
    EXPECT_EQ(shot.At(0, 0), scheme.light) << "the panel's light edge";
    EXPECT_EQ(shot.At(shot.width - 1, 20), scheme.shadow) << "the panel's shadow edge";
    const TLabel* counter = Form1->Label1;
    EXPECT_GT(Count(shot, counter->Left(), counter->Top(), counter->Width(), counter->Height(), scheme.text), 0)
        << "the mine counter's digits";
    // The caption, drawn smooth, against the face it stands on: no caption in its face's colour.
    const TSpeedButton* b = Form1->SpeedButton1;
    const TColor face = shot.At(b->Left() + 3, b->Top() + b->Height() / 2);
    EXPECT_LT(Contrast(face, scheme.button_face), 1.5) << "the button's face in the scheme's";
    EXPECT_GE(StrongestContrast(shot, b->Left(), b->Top(), b->Width(), b->Height(), 3, face), 4.5)
        << "the button's caption against its face";
    // The board: a closed cell's face and an opened cell in their classic colours.
    const Point closed = CellAt(1, 1), opened = CellAt(5, 5);
    EXPECT_EQ(shot.At(closed.x + 10, closed.y + 10), ClassicColour(clBtnFace));
    EXPECT_EQ(shot.At(opened.x + 1, opened.y + 1), ClassicColour(clBtnFace));
  }

  void ExpectTheDialogIn(const Scheme& scheme) {
    driver::Shot shot;
    Inside(OKRightDlg, [&] {
      shot = driver::Shown(OKRightDlg);
      driver::PressKey(driver::Key::Escape);
    });
    driver::Choose(Form1->N3);
    ASSERT_GT(shot.width, 0);
    EXPECT_EQ(shot.At(2, 2), scheme.face) << "the dialog's background";
    const TLabel* label = OKRightDlg->Label1;
    EXPECT_GT(Count(shot, label->Left(), label->Top(), label->Width(), label->Height(), scheme.text), 0)
        << "a label's text";
  }
};
