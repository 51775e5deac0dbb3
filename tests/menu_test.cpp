// The menu bar: captions, radio checks that the items set themselves, and the
// presets, on every face (what the Qt face's menus draw: qt_menu_test.cpp).
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "fixture.h"

namespace {

// The item is a pointer to a member, so a row names a field of the form and is resolved against
// the current Form1 when it is used.
struct ItemRow {
  TMenuItem* TForm1::*item;
  const char* caption;
  int group;
  bool radio, autoCheck, checked;
};

// Looks at the direct children alone, in menu order. Comparing the whole list shows both that the
// expected item is checked and that no sibling is; an empty list means no check at all.
std::vector<TMenuItem*> CheckedIn(TMenuItem* menu) {
  std::vector<TMenuItem*> checked;
  for (TMenuItem* i : menu->Items())
    if (i->Checked()) checked.push_back(i);
  return checked;
}

// Closes whichever dialog the next menu command opens, with its cancel or OK button.
void CloseNextDialogWith(TButton* TOKRightDlg::*button) {
  // Has to be called before the menu command, which opens a modal dialog. The pointer is captured
  // by value because the click happens after this function has returned. Both settings items open
  // OKRightDlg, so one helper serves them.
  driver::Later([button] { (OKRightDlg->*button)->Click(); });
}

}  // namespace

using MenuTest = GameTest;

TEST_F(MenuTest, TheBarAsLaidOut) {
  const std::vector<TMenuItem*>& bar = Form1->MainMenu1->Items();
  // An assertion that stops the test, since the lines below index the first three entries.
  ASSERT_EQ(bar.size(), 3u);
  EXPECT_EQ(bar[0], Form1->N1);
  EXPECT_EQ(bar[1], Form1->N4);
  EXPECT_EQ(bar[2], Form1->f1);
  EXPECT_EQ(Form1->N1->Caption(), "Игра");
  EXPECT_EQ(Form1->N4->Caption(), "Доска");
  EXPECT_EQ(Form1->f1->Caption(), "Справка");
  // Items under N1 share group 2 and those under N4 group 1, which keeps their radio checks apart.
  // The separators carry the same group and flags as their neighbours, and N6 is the one item
  // checked at the start.
  const ItemRow rows[] = {
      {&TForm1::N9, "Легко", 2, true, true, false},      {&TForm1::N10, "Нормально", 2, true, true, false},
      {&TForm1::N11, "Сложно", 2, true, true, false},    {&TForm1::N12, "-", 2, true, true, false},
      {&TForm1::N13, "Настроить", 2, true, true, false}, {&TForm1::N6, "Маленькая", 1, true, true, true},
      {&TForm1::N8, "Средняя", 1, true, true, false},    {&TForm1::N7, "Большая", 1, true, true, false},
      {&TForm1::N5, "-", 1, true, true, false},          {&TForm1::N3, "Настроить", 1, true, true, false},
      {&TForm1::N2, "Об игре", 0, false, false, false},
  };
  for (const ItemRow& r : rows) {
    TMenuItem* i = Form1->*r.item;
    SCOPED_TRACE(r.caption);
    EXPECT_EQ(i->Caption(), r.caption);
    EXPECT_EQ(i->GroupIndex(), r.group);
    EXPECT_EQ(i->RadioItem(), r.radio);
    EXPECT_EQ(i->AutoCheck(), r.autoCheck);
    EXPECT_EQ(i->Checked(), r.checked);
  }
  // The order of the children matters here, and it does not follow the numbers in their names.
  EXPECT_EQ(Form1->N1->Items(), (std::vector<TMenuItem*>{Form1->N9, Form1->N10, Form1->N11, Form1->N12, Form1->N13}));
  EXPECT_EQ(Form1->N4->Items(), (std::vector<TMenuItem*>{Form1->N6, Form1->N8, Form1->N7, Form1->N5, Form1->N3}));
  EXPECT_EQ(Form1->f1->Items(), (std::vector<TMenuItem*>{Form1->N2}));
  EXPECT_EQ(Form1->N2->Hint(), "Информация об игре");
  for (TMenuItem* i : {Form1->N12, Form1->N5}) EXPECT_TRUE(i->IsSeparator()) << i->Caption();
}

// N6 is checked to begin with, so the first click must also take that check away. The later clicks
// under N1 must leave N8 alone.
TEST_F(MenuTest, RadioChecksStayWithinTheirSubmenu) {
  Form1->N8->Click();
  EXPECT_EQ(CheckedIn(Form1->N4), std::vector<TMenuItem*>{Form1->N8});
  EXPECT_TRUE(CheckedIn(Form1->N1).empty());
  Form1->N10->Click();
  EXPECT_EQ(CheckedIn(Form1->N1), std::vector<TMenuItem*>{Form1->N10});
  EXPECT_EQ(CheckedIn(Form1->N4), std::vector<TMenuItem*>{Form1->N8});
  Form1->N11->Click();
  EXPECT_EQ(CheckedIn(Form1->N1), std::vector<TMenuItem*>{Form1->N11});
}

TEST_F(MenuTest, ChoosingTheCheckedItemUnchecksItAndStillRunsIt) {
  // The board already starts with a side of 9, so another value is set first; otherwise the 9
  // below would not show that the click ran its handler.
  Form1->CellCount = 5;
  Form1->N6->Click();
  EXPECT_TRUE(CheckedIn(Form1->N4).empty());
  EXPECT_EQ(Form1->CellCount, 9);
  EXPECT_TRUE(Form1->Timer1->Enabled());  // the new game ran
  Form1->N9->Click();
  // The first click checks N9 and the second unchecks it, yet the easy mine count for a side of 9
  // is still in force.
  Form1->N9->Click();
  EXPECT_TRUE(CheckedIn(Form1->N1).empty());
  EXPECT_EQ(Form1->MineCount, 8);
}

TEST_F(MenuTest, SettingsItemsCheckThemselvesWhateverTheDialogAnswers) {
  Form1->N9->Click();
  // Queued ahead of the click on N13. N9 was checked before, so the test also sees that N13 takes
  // the check over although the dialog is cancelled.
  CloseNextDialogWith(&TOKRightDlg::CancelBtn);
  Form1->N13->Click();
  EXPECT_EQ(CheckedIn(Form1->N1), std::vector<TMenuItem*>{Form1->N13});
  EXPECT_EQ(CheckedIn(Form1->N4), std::vector<TMenuItem*>{Form1->N6});
  CloseNextDialogWith(&TOKRightDlg::OKBtn);
  Form1->N3->Click();
  EXPECT_EQ(CheckedIn(Form1->N4), std::vector<TMenuItem*>{Form1->N3});
  EXPECT_EQ(CheckedIn(Form1->N1), std::vector<TMenuItem*>{Form1->N13});
}

TEST_F(MenuTest, AboutNeverChecksAndSeparatorsCannotBeChosen) {
  driver::Later([] { AboutBox->OKButton->Click(); });
  Form1->N2->Click();
  EXPECT_FALSE(Form1->N2->Checked());
  // Separators have AutoCheck set like their neighbours, so Click itself has to ignore them. If it
  // did not, N5 would take the check from N6, which shares its group.
  Form1->N12->Click();
  Form1->N5->Click();
  EXPECT_FALSE(Form1->N12->Checked());
  EXPECT_FALSE(Form1->N5->Checked());
  EXPECT_EQ(CheckedIn(Form1->N4), std::vector<TMenuItem*>{Form1->N6});
  EXPECT_FALSE(Form1->Timer1->Enabled());  // nothing started a game
}

// Every way an item can be chosen or checked, and what each leaves checked.
struct ChoiceCase {
  const char* way;
  std::function<void(TMenuItem*)> choose;
  // Whether this way also runs the item's handler, seen by the board changing its side from 9 to
  // 20.
  bool runsOnClick;
  // Click toggles, so a second one clears the check; SetChecked(true) asks for a state and can be
  // repeated.
  bool checkedAgain;  // after the same way a second time
  friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.way; }
};

class Choices : public GameTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choices, LeaveOneCheckInTheGroup) {
  GetParam().choose(Form1->N8);
  EXPECT_EQ(CheckedIn(Form1->N4), std::vector<TMenuItem*>{Form1->N8});
  EXPECT_EQ(Form1->CellCount, GetParam().runsOnClick ? 20 : 9);
  // Clearing N8 must not hand the check back to N6: the group may end up with none.
  GetParam().choose(Form1->N8);
  EXPECT_EQ(Form1->N8->Checked(), GetParam().checkedAgain);
  EXPECT_FALSE(Form1->N6->Checked());
  EXPECT_FALSE(Form1->N7->Checked());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Choices,
    ::testing::Values(ChoiceCase{"Click", [](TMenuItem* i) { i->Click(); }, true, false},
                      ChoiceCase{"SetChecked", [](TMenuItem* i) { i->SetChecked(true); }, false, true},
                      ChoiceCase{"the_menu_bar", [](TMenuItem* i) { driver::Choose(i); }, true, false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.way); });

// The same mine count occurs for two sides (160 for 20 and for 40), so the printed text needs both
// numbers to tell the rows apart.
struct PresetCase {
  TMenuItem* TForm1::*size;
  TMenuItem* TForm1::*difficulty;
  int side, mines;
  friend void PrintTo(const PresetCase& p, std::ostream* os) { *os << "side_" << p.side << "_mines_" << p.mines; }
};

class Presets : public GameTest, public ::testing::WithParamInterface<PresetCase> {};

// Size comes first because the difficulty works out the mines from the side in force: a tenth, a
// fifth or two fifths of the cells, rounded down. For 9 that is 81 cells and 8, 16 or 32 mines. A
// later change of size does not scale the count up again.
TEST_P(Presets, MinesPerSide) {
  (Form1->*GetParam().size)->Click();
  (Form1->*GetParam().difficulty)->Click();
  EXPECT_EQ(Form1->CellCount, GetParam().side);
  EXPECT_EQ(Form1->MineCount, GetParam().mines);
  EXPECT_EQ(Form1->FlagsLeft, GetParam().mines);
  EXPECT_EQ(Form1->ClientWidth(), GetParam().side * 20);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Presets,
    ::testing::Values(PresetCase{&TForm1::N6, &TForm1::N9, 9, 8}, PresetCase{&TForm1::N6, &TForm1::N10, 9, 16},
                      PresetCase{&TForm1::N6, &TForm1::N11, 9, 32}, PresetCase{&TForm1::N8, &TForm1::N9, 20, 40},
                      PresetCase{&TForm1::N8, &TForm1::N10, 20, 80}, PresetCase{&TForm1::N8, &TForm1::N11, 20, 160},
                      PresetCase{&TForm1::N7, &TForm1::N9, 40, 160}, PresetCase{&TForm1::N7, &TForm1::N10, 40, 320},
                      PresetCase{&TForm1::N7, &TForm1::N11, 40, 640}),
    ReadableName());

TEST_F(MenuTest, LoweredValuesStayLowered) {
  Form1->N7->Click();
  Form1->N11->Click();
  EXPECT_EQ(Form1->MineCount, 640);
  Form1->N6->Click();
  EXPECT_EQ(Form1->CellCount, 9);
  // 640 mines cannot fit on 81 cells, so the count is cut to 71, ten fewer than the cells. Going
  // back to 40 restores the side but not the mines, and N11 stays checked although the count is no
  // longer its own.
  EXPECT_EQ(Form1->MineCount, 71);
  Form1->N7->Click();
  EXPECT_EQ(Form1->CellCount, 40);
  EXPECT_EQ(Form1->MineCount, 71);
  EXPECT_EQ(CheckedIn(Form1->N1), std::vector<TMenuItem*>{Form1->N11});
}

TEST_F(MenuTest, BoardPresetsFollowTheWidthLimit) {
  Form1->CellSize = 25;
  Form1->N7->Click();
  // The preset asks for 40, but 40 cells of 25 pixels would be 1000 wide; 32 of them make 800. The
  // mines then follow the reduced side: two fifths of 1024 is 409.6, cut to 409.
  EXPECT_EQ(Form1->CellCount, 32);
  Form1->N11->Click();
  EXPECT_EQ(Form1->MineCount, 409);
  Form1->CellSize = 21;
  // N7 is already checked, so this click unchecks it and still runs it. The side is worked out
  // afresh from 40 and not from the earlier 32: 38 cells of 21 pixels make 798, and 39 would make
  // 819.
  Form1->N7->Click();
  EXPECT_EQ(Form1->CellCount, 38);
}
