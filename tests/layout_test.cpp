// What the windows show of their controls as the window is resized and laid
// out: the panel after a widening, the button over the counters on a narrow
// board, a board taller than the screen, and labels that show their whole text.
#include <algorithm>
#include <ostream>

#include "fixture.h"

namespace {

// The client area once the window's geometry and paints have settled.
driver::Shot ShownWhenSized(TForm* form, int width) {
  EXPECT_TRUE(WaitFor([&] { return form->ClientWidth() == width && driver::Shown(form).width == width; }))
      << "the client area never became " << width << " wide";
  driver::Pump(50);
  return driver::Shown(form);
}

// The part of a shot inside a rectangle, row by row.
driver::Shot Cut(const driver::Shot& shot, int x, int y, int w, int h) {
  driver::Shot part{w, h, {}};
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) part.pixels.push_back(shot.At(x + i, y + j));
  return part;
}

// The rightmost column of a rectangle in which something other than the face shows; -1 if none.
int LastInkColumn(const driver::Shot& shot, int x, int y, int w, int h) {
  for (int i = w - 1; i >= 0; --i)
    for (int j = 0; j < h; ++j)
      if (shot.At(x + i, y + j) != ClassicColour(clBtnFace)) return i;
  return -1;
}

}  // namespace

// A widening must repaint the panel whole: its old right edge must not stay
// behind as a grey line across it.
struct Widening {
  const char* name;
  int from_side, to_side, cell_size;  // from_side 0: the start window
  friend void PrintTo(const Widening& w, std::ostream* os) { *os << w.name; }
};
class PanelAfterWidening : public GameTest, public ::testing::WithParamInterface<Widening> {};

TEST_P(PanelAfterWidening, ShowsNoOldEdge) {
  const Widening w = GetParam();
  if (w.from_side > 0) {
    LayBoard(w.from_side, {}, w.cell_size);
    ShownWhenSized(Form1, w.from_side * w.cell_size);
  } else {
    ShownWhenSized(Form1, 231);
  }
  LayBoard(w.to_side, {}, w.cell_size);
  const int width = w.to_side * w.cell_size;
  const driver::Shot shot = ShownWhenSized(Form1, width);
  // Rows above and below the labels and the button: only the bevel's ends differ from the face.
  for (int y : {2, 37})
    for (int x = 1; x < width - 1; ++x)
      ASSERT_EQ(shot.At(x, y), ClassicColour(clBtnFace)) << "panel pixel " << x << "," << y;
  EXPECT_EQ(shot.At(width - 1, 20), clGray) << "the panel's right edge";
}

INSTANTIATE_TEST_SUITE_P(Table, PanelAfterWidening,
                         ::testing::Values(Widening{"SmallToLarge", 9, 40, 20}, Widening{"SmallToMedium", 9, 20, 20},
                                           Widening{"MediumToLarge", 20, 40, 20},
                                           Widening{"StartToWideAndShort", 0, 190, 4},
                                           Widening{"NarrowToSmall", 9, 20, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel's controls stand where they are placed, counted from the client
// area's top-left corner, which is the panel's: the button's edges are at its
// Left and Top at the start and after a new game. The panel's edge is white
// along the top and left, grey along the bottom and right, and the grey takes
// the two corners where they meet.
TEST_F(GameTest, ThePanelsControlsStandWhereTheyArePlaced) {
  for (const int side : {0, 9}) {
    SCOPED_TRACE(side ? "after a new game" : "at the start");
    if (side) LayBoard(side, {}, 20);
    const int width = side ? side * 20 : 231;
    const driver::Shot shot = ShownWhenSized(Form1, width);
    const TSpeedButton* b = Form1->SpeedButton1;
    const int middle_x = b->Left() + b->Width() / 2, middle_y = b->Top() + b->Height() / 2;
    EXPECT_EQ(shot.At(b->Left() - 1, middle_y), ClassicColour(clBtnFace)) << "left of the button at " << b->Left();
    EXPECT_NE(shot.At(b->Left(), middle_y), ClassicColour(clBtnFace)) << "the button's left edge at " << b->Left();
    EXPECT_EQ(shot.At(middle_x, b->Top() - 1), ClassicColour(clBtnFace)) << "above the button at " << b->Top();
    EXPECT_NE(shot.At(middle_x, b->Top()), ClassicColour(clBtnFace)) << "the button's top edge at " << b->Top();
    EXPECT_EQ(shot.At(0, 0), clWhite);
    EXPECT_EQ(shot.At(width - 1, 0), clGray);
    EXPECT_EQ(shot.At(0, 38), clGray);
    EXPECT_EQ(shot.At(width - 1, 38), clGray);
  }
}

// The panel paints the counters first and the button over them: where they
// meet on a narrow board, the button shows exactly as it does on a wide one.
TEST_F(GameTest, OnANarrowBoardTheButtonCoversTheCounters) {
  TSpeedButton* button = Form1->SpeedButton1;
  LayBoard(9, {}, 20);
  const driver::Shot wide = ShownWhenSized(Form1, 180);
  const driver::Shot alone = Cut(wide, button->Left(), button->Top(), button->Width(), button->Height());

  LayBoard(9, {}, 9);  // 81 pixels across: both counters reach under the button
  const driver::Shot narrow = ShownWhenSized(Form1, 81);
  ASSERT_LT(Form1->Label1->Left() + Form1->Label1->Width(), button->Left() + button->Width());
  ASSERT_GT(Form1->Label1->Left() + Form1->Label1->Width(), button->Left()) << "the mine counter reaches the button";
  ASSERT_LT(Form1->Label2->Left(), button->Left() + button->Width()) << "the clock reaches the button";
  EXPECT_TRUE(Cut(narrow, button->Left(), button->Top(), button->Width(), button->Height()) == alone);
}

// The client area is the board and the panel whatever the screen's size: a
// board taller than the screen still has all its rows.
TEST_F(GameTest, ABoardTallerThanTheScreenKeepsItsClientSize) {
  struct Case {
    int side, size;
  };
  for (const Case c : {Case{40, 20}, Case{190, 4}}) {
    SCOPED_TRACE(c.side);
    LayBoard(c.side, {}, c.size);
    const int width = c.side * c.size;
    ASSERT_GT(width + 39, Screen->Height() - 100) << "the case is meant to reach beyond the screen";
    EXPECT_TRUE(WaitFor([&] {
      const driver::Shot shot = driver::Shown(Form1);
      return shot.width == width && shot.height == width + 39;
    })) << "shown "
        << driver::Shown(Form1).width << " x " << driver::Shown(Form1).height;
    // Held once the window system has had its say.
    driver::Pump(1500);
    EXPECT_EQ(Form1->ClientHeight(), width + 39);
    EXPECT_EQ(driver::Shown(Form1).height, width + 39);
  }
}

// A label is as wide as the text it draws: widened by hand (as far as the edit
// box beside it) it shows nothing more.
TEST_F(GameTest, TheDialogsLabelsShowTheirWholeText) {
  constexpr int kMargin = 5;
  OKRightDlg->Show();
  for (TLabel* label : {OKRightDlg->Label1, OKRightDlg->Label3, OKRightDlg->Label2}) {
    SCOPED_TRACE(label->Caption());
    const int x = label->Left(), y = label->Top(), h = label->Height(), w = label->Width();
    ASSERT_TRUE(WaitFor([&] { return LastInkColumn(driver::Shown(OKRightDlg), x, y, w, h) >= 0; }));
    driver::Pump(50);
    const int natural = LastInkColumn(driver::Shown(OKRightDlg), x, y, w + kMargin, h);
    label->SetWidth(w + kMargin);
    driver::Pump(100);
    const int widened = LastInkColumn(driver::Shown(OKRightDlg), x, y, w + kMargin, h);
    EXPECT_EQ(widened, natural) << "the label is " << w << " wide";
    EXPECT_LT(natural, w);
  }
  OKRightDlg->Hide();
}

// A label is as large as its text in its font after every change of either,
// whether its window shows or not: a hidden window may measure late, never
// wrongly.
struct LabelWindow {
  const char* name;
  bool shown;
  friend void PrintTo(const LabelWindow& w, std::ostream* os) { *os << w.name; }
};
class LabelSize : public GameTest, public ::testing::WithParamInterface<LabelWindow> {};

TEST_P(LabelSize, FollowsItsTextAndFont) {
  TForm* form = GetParam().shown ? static_cast<TForm*>(Form1) : AboutBox;
  ASSERT_EQ(driver::IsShown(form), GetParam().shown);
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(4, 4, 0, 0);
  label->SetCaption("Количество мин:");
  EXPECT_EQ(label->Width(), driver::TextWidthIn(label, "Количество мин:"));
  EXPECT_EQ(label->Height(), driver::LineHeight(form->Font()));

  TFont bold = form->Font();
  bold.Name = kMonoFace;
  bold.Height = 17;
  bold.Style = fsBold;
  label->SetCaption("Размер клетки: 20");
  label->SetFont(bold);
  EXPECT_EQ(label->Height(), driver::LineHeight(bold));
  EXPECT_EQ(label->Width(), driver::TextWidthIn(label, "Размер клетки: 20"));
  label->SetLeft(10);  // a move keeps the measured size
  EXPECT_EQ(label->Width(), driver::TextWidthIn(label, "Размер клетки: 20"));
  delete label;
}

INSTANTIATE_TEST_SUITE_P(Table, LabelSize,
                         ::testing::Values(LabelWindow{"OnAShownWindow", true}, LabelWindow{"OnAHiddenWindow", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A control deleted on its own, on a shown window: its parent's list forgets it, so
// what walks that list (the tab order, a repaint, a press, a realignment) meets only
// the living controls; a panel deleted before the label on it leaves the label no parent.
TEST_F(DialogTest, AControlDeletedAloneLeavesItsParent) {
  TEdit* box = new TEdit(OKRightDlg);
  box->SetBounds(10, 10, 60, 20);
  box->SetTabOrder(9);
  box->SetParent(OKRightDlg);
  TPanel* panel = new TPanel(OKRightDlg);
  panel->SetBounds(0, 100, 80, 30);
  panel->SetParent(OKRightDlg);
  TLabel* label = new TLabel(OKRightDlg);
  label->SetParent(panel);
  OKRightDlg->Show();
  ASSERT_TRUE(WaitFor([] { return driver::IsShown(OKRightDlg); }));
  const std::size_t before = OKRightDlg->Controls().size();

  delete box;
  EXPECT_EQ(OKRightDlg->Controls().size(), before - 1);
  EXPECT_EQ(std::count(OKRightDlg->Controls().begin(), OKRightDlg->Controls().end(), box), 0);
  const std::vector<TWinControl*> order = OKRightDlg->TabOrdered();  // reads every control
  EXPECT_EQ(std::count(order.begin(), order.end(), box), 0);
  delete panel;
  EXPECT_EQ(label->Parent(), nullptr);
  EXPECT_EQ(OKRightDlg->Controls().size(), before - 2);
  OKRightDlg->SetClientWidth(OKRightDlg->ClientWidth() + 10);  // lays the aligned controls out
  driver::Expose(OKRightDlg);
  driver::Click(OKRightDlg, Button::Left, {20, 20});
  driver::Pump(50);
  delete label;
  OKRightDlg->Hide();
}
