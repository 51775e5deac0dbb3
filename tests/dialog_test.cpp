// The board settings dialog and the About box, on every face, driven from
// inside their modal loops as a player drives them: typing, buttons, Enter,
// Escape, the close box; a main window behind them that takes no press; the
// radio check of the presets chosen through the menu bar, and the start
// settings set only once. (What the Qt face's error box shows: qt_dialog_test.cpp.)
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "fixture.h"

namespace {

using driver::Key;
using driver::PressKey;

// The expected numbers are client coordinates in pixels. From top to bottom the boxes run Edit1,
// Edit3, Edit2 (28, 62, 92) beside Label1, Label3, Label2 (32, 64, 96), so Edit3 holds the mines
// and Edit2 the cell size. Tests that type by box number depend on that pairing.
TEST_F(DialogTest, LaidOut) {
  EXPECT_EQ(OKRightDlg->Caption(), "Настроить доску");
  EXPECT_EQ(OKRightDlg->ClientWidth(), 239);
  EXPECT_EQ(OKRightDlg->ClientHeight(), 176);
  // Rows hold the base type TControl, so that the bevel, the buttons and the edit boxes can share
  // one table and one loop.
  struct Row {
    TControl* control;
    int left, top, width, height;
  } rows[] = {{OKRightDlg->Bevel1, 8, 16, 185, 113},     {OKRightDlg->OKBtn, 28, 136, 75, 25},
              {OKRightDlg->CancelBtn, 116, 134, 75, 25}, {OKRightDlg->Edit1, 120, 28, 65, 21},
              {OKRightDlg->Edit3, 120, 62, 65, 21},      {OKRightDlg->Edit2, 120, 92, 65, 21}};
  for (const Row& r : rows) {
    EXPECT_EQ(r.control->Left(), r.left);
    EXPECT_EQ(r.control->Top(), r.top);
    EXPECT_EQ(r.control->Width(), r.width);
    EXPECT_EQ(r.control->Height(), r.height);
  }
  EXPECT_EQ(OKRightDlg->Label1->Caption(), "Количество клеток:");
  EXPECT_EQ(OKRightDlg->Label3->Caption(), "Количество мин:");
  EXPECT_EQ(OKRightDlg->Label2->Caption(), "Размер клетки:");
  EXPECT_EQ(OKRightDlg->Label1->Top(), 32);
  EXPECT_EQ(OKRightDlg->Label3->Top(), 64);
  EXPECT_EQ(OKRightDlg->Label2->Top(), 96);
  EXPECT_EQ(OKRightDlg->OKBtn->Caption(), "OK");
  EXPECT_EQ(OKRightDlg->CancelBtn->Caption(), "Отмена");
  EXPECT_EQ(OKRightDlg->OKBtn->ModalResult(), mrOk);
  EXPECT_EQ(OKRightDlg->CancelBtn->ModalResult(), mrCancel);
}

// The steps are handed to Inside before the menu item is chosen, because Choose comes back only
// once the modal dialog has closed. The steps therefore have to end by closing it, here with
// Escape, and what stands after Choose sees the closed dialog.
TEST_F(DialogTest, TheDialogOpensFilledCentredWithOKFocusedAndTabsInOrder) {
  Inside(OKRightDlg, [] {
    EXPECT_EQ(OKRightDlg->Edit1->Text(), "9");
    EXPECT_EQ(OKRightDlg->Edit2->Text(), "20");
    EXPECT_EQ(OKRightDlg->Edit3->Text(), "13");
    // Half of the space left over goes on either side: a 240 pixel wide dialog on a 1000 pixel
    // screen stands at 380. On a screen smaller than the dialog the difference is negative, and
    // max puts it at 0 instead.
    EXPECT_EQ(OKRightDlg->Left(), std::max((Screen->Width() - OKRightDlg->Width()) / 2, 0));
    EXPECT_EQ(OKRightDlg->Top(), std::max((Screen->Height() - OKRightDlg->Height()) / 2, 0));
    // Focus arrives with the window's events, so it is waited for. The Tab walk below counts from
    // OK and would be off by some stops if it began earlier.
    ASSERT_TRUE(WaitFor([] { return OKRightDlg->OKBtn->Focused(); })) << "OK has not the first focus";
    // The ring as Tab walks it from OK: it starts with the control after OK and ends on OK itself,
    // so five presses also show that the order wraps round. Edit3 comes before Edit2, as they
    // stand on the dialog.
    TWinControl* chain[] = {OKRightDlg->CancelBtn, OKRightDlg->Edit1, OKRightDlg->Edit3, OKRightDlg->Edit2,
                            OKRightDlg->OKBtn};
    int step = 0;
    for (TWinControl* next : chain) {
      PressKey(Key::Tab);
      EXPECT_TRUE(WaitFor([next] { return next->Focused(); })) << "Tab " << ++step;
    }
    PressKey(Key::Escape);
  });
  driver::Choose(Form1->N3);
  EXPECT_FALSE(driver::IsShown(OKRightDlg));
  EXPECT_EQ(OKRightDlg->ModalResult(), mrCancel);
}

// A screen reader reads each box by the label on its row, whichever row is above.
TEST_F(DialogTest, EachBoxIsReadByTheLabelOnItsRow) {
  Inside(OKRightDlg, [] {
    EXPECT_EQ(driver::ReaderName(OKRightDlg->Edit1), "Количество клеток:");
    EXPECT_EQ(driver::ReaderName(OKRightDlg->Edit3), "Количество мин:");
    EXPECT_EQ(driver::ReaderName(OKRightDlg->Edit2), "Размер клетки:");
    PressKey(Key::Escape);
  });
  driver::Choose(Form1->N3);
}

// A dialog's own text is read whole as it opens, row by row and across, short
// lines too; the labels that name its boxes are read with the boxes instead.
TEST_F(DialogTest, ADialogsTextIsReadWholeAsItOpens) {
  std::optional<std::string> about, settings;
  Inside(AboutBox, [&] {
    about = driver::ReaderDescription(AboutBox);
    PressKey(Key::Return);
  });
  driver::Choose(Form1->N2);
  if (!about) GTEST_SKIP() << "the platform's readers gather a dialog's text themselves";
  EXPECT_EQ(*about,
            "Kelmora Сапёр\nВерсия 1.0\nКоманда Kelmora\nГоловоломка для\nодного игрока\n"
            "Свободная программа на C++\nKelmora Сапёр - игра в сапёра.\n(c) 2026 Kelmora");
  Inside(OKRightDlg, [&] {
    settings = driver::ReaderDescription(OKRightDlg);
    PressKey(Key::Escape);
  });
  driver::Choose(Form1->N3);
  EXPECT_EQ(settings, "");
}

// The first box holds "$14" (20) when Enter is pressed in it.
TEST_F(DialogTest, EnterInAnEditBoxConfirms) {
  Inside(OKRightDlg, [] {
    // '$' marks a hexadecimal number: 1 * 16 + 4 = 20. The new side differs from the 9 that the
    // box held, so CellCount below shows that the typed text was read.
    TypeInto(OKRightDlg->Edit1, "$14");
    PressKey(Key::Return);
  });
  driver::Choose(Form1->N3);
  EXPECT_FALSE(driver::IsShown(OKRightDlg));
  EXPECT_EQ(OKRightDlg->ModalResult(), mrOk);
  EXPECT_EQ(Form1->CellCount, 20);
}

// Return alone is enough because OK has the first focus. The boxes still hold 9, 20 and 13, which
// gives a board 9 * 20 = 180 pixels wide with 13 flags to place, and a running timer.
TEST_F(DialogTest, OKWithTheBoxesAsFilledLaysOutAFreshBoard) {
  Inside(OKRightDlg, [] { PressKey(Key::Return); });
  driver::Choose(Form1->N3);
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_EQ(Form1->ClientWidth(), 180);
  EXPECT_EQ(Form1->FlagsLeft, 13);
}

// One way to close a window, run inside its modal loop. PrintTo gives the test its name through
// ReadableName; without it GoogleTest would print the bytes of the object, which make no usable
// name. Both the dialog's and the About box's suites use this type.
struct Way {
  const char* name;
  std::function<void()> steps;
  friend void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }
};

// DialogTest is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second testing::Test base.
class DialogCancels : public DialogTest, public ::testing::WithParamInterface<Way> {};

TEST_P(DialogCancels, ChangeNothing) {
  LayBoard(9, {{5, 5}});
  Click(Button::Left, CellMiddle(1, 1));
  // Read after the click and before the dialog opens, as the value to compare with afterwards. A
  // new game started by mistake would lay the board again and lose the opened cell.
  const int opened = Form1->Opened[1][1];
  Inside(OKRightDlg, [] {
    // 30 and 10 differ from the 9 and 20 in play, so a cancel that applied the boxes would show in
    // CellCount and CellSize.
    TypeInto(OKRightDlg->Edit1, "30");
    TypeInto(OKRightDlg->Edit2, "10");
    GetParam().steps();
  });
  driver::Choose(Form1->N3);
  EXPECT_FALSE(driver::IsShown(OKRightDlg));
  EXPECT_EQ(OKRightDlg->ModalResult(), mrCancel);
  EXPECT_EQ(Form1->CellCount, 9);
  EXPECT_EQ(Form1->CellSize, 20);
  EXPECT_EQ(Form1->Opened[1][1], opened);                          // the game goes on
  // The third box shows 1 because LayBoard put down a single mine, at (5, 5).
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"9", "20", "1"}));  // typed text is not seen again
}

INSTANTIATE_TEST_SUITE_P(Ways, DialogCancels,
                         ::testing::Values(Way{"TheCancelButton", [] { Press(OKRightDlg, OKRightDlg->CancelBtn); }},
                                           Way{"Escape", [] { PressKey(Key::Escape); }},
                                           Way{"TheCloseBox", [] { OKRightDlg->Close(); }},
                                           Way{"EnterOnCancel",
                                               [] {
                                                 OKRightDlg->CancelBtn->SetFocus();
                                                 // Return goes to the control that has the focus.
                                                 // Pressed before the focus has moved, it would reach
                                                 // OK, which has it when the dialog opens, and
                                                 // confirm instead of cancelling.
                                                 ASSERT_TRUE(WaitFor([] { return OKRightDlg->CancelBtn->Focused(); }));
                                                 PressKey(Key::Return);
                                               }}),
                         ReadableName());

// The texts typed into the boxes and the settings that should come of them. The printed fields
// become the test name: " 12", "+12", "12" print as " 12_+12_12", which is spelled
// space_12_plus_12_12.
struct Typed {
  const char *side, *size, *mines;
  int wantSide, wantSize, wantMines;
  friend void PrintTo(const Typed& t, std::ostream* os) { *os << t.side << "_" << t.size << "_" << t.mines; }
};

class DialogConfirms : public DialogTest, public ::testing::WithParamInterface<Typed> {};

// Numbers out of range are brought within the limits, not reported. In the table the mines go up
// to side * side - 10: 9 * 9 - 10 = 71 for 500 typed, 40 * 40 - 10 = 1590 for 2000. With a side of
// 1 that is -9, so even 0 comes down to it, while -5 on a side of 9 stays, as there is no lower
// limit.
TEST_P(DialogConfirms, ThroughTheNewGamesLimits) {
  const Typed& t = GetParam();
  Confirm(t.side, t.size, t.mines);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(Form1->CellCount, t.wantSide);
  EXPECT_EQ(Form1->CellSize, t.wantSize);
  EXPECT_EQ(Form1->MineCount, t.wantMines);
  EXPECT_EQ(Form1->Label1->Caption(), IntToStr(t.wantMines));
  EXPECT_EQ(Form1->ClientWidth(), t.wantSide * t.wantSize);
  // Opened again, the boxes show the settings in force and not the text typed before: "50" comes
  // back as "40", and "$14" as "20".
  EXPECT_EQ(Boxes(), (std::vector<std::string>{IntToStr(t.wantSide), IntToStr(t.wantSize), IntToStr(t.wantMines)}));
}

// The limits depend on one another: a side of 50 becomes 40 with cells of 20, yet 191 becomes 190
// with cells of 4, and a side of 9 drops to 5 once 150 has come down to 100. The last row takes
// the ends of the int range, which are still numbers and so are limited, not refused.
INSTANTIATE_TEST_SUITE_P(Table, DialogConfirms,
                         ::testing::Values(Typed{"9", "20", "500", 9, 20, 71}, Typed{"50", "20", "13", 40, 20, 13},
                                           Typed{"9", "150", "13", 5, 100, 13}, Typed{"50", "20", "2000", 40, 20, 1590},
                                           Typed{"9", "20", "-5", 9, 20, -5}, Typed{"$14", "x14", "0x14", 20, 20, 20},
                                           Typed{" 12", "+12", "12", 12, 12, 12}, Typed{"0", "0", "0", 1, 1, -9},
                                           Typed{"191", "4", "36090", 190, 4, 36090},
                                           Typed{"2147483647", "-2147483648", "2147483647", 190, 1, 36090}),
                         ReadableName());

struct Refused {
  const char *side, *size, *mines, *message;
  friend void PrintTo(const Refused& r, std::ostream* os) { *os << r.side << "_" << r.size << "_" << r.mines; }
};

class DialogRefuses : public DialogTest, public ::testing::WithParamInterface<Refused> {};

// A box that holds no number is reported after the dialog has closed, and
// no setting changes, whichever box it was.
TEST_P(DialogRefuses, ReportsAndChangesNothing) {
  const Refused& r = GetParam();
  LayBoard(9, {{5, 5}});
  Click(Button::Left, CellMiddle(1, 1));
  // Starts as true, so that the check below can pass only if the reporter ran and found the dialog
  // hidden.
  bool dialogShownAtReport = true;
  Application->SetErrorReporter([&](const std::string& text, const std::string& caption) {
    dialogShownAtReport = driver::IsShown(OKRightDlg);
    reported.push_back({text, caption});
  });
  Confirm(r.side, r.size, r.mines);
  // One report even where two boxes are wrong: for "1 2" and "x" the message quotes the side, the
  // first of them. It is an ASSERT because reported[0] is read next.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].text, r.message);
  EXPECT_EQ(reported[0].caption, "Kelmora Сапёр");
  EXPECT_FALSE(dialogShownAtReport);
  // In most rows the side typed is a valid 15, yet it must stay 9. The three texts therefore have
  // to be converted before the first setting is stored.
  EXPECT_EQ(Form1->CellCount, 9);
  EXPECT_EQ(Form1->CellSize, 20);
  EXPECT_EQ(Form1->MineCount, 1);
  EXPECT_EQ(Form1->Opened[1][1], 1);  // no new game
}

// Spaces are taken in front of a number but not after it or inside it: " 12" passes in the table
// above, "12 " is refused here. 2147483648 is one more than an int holds, while 2147483647 is
// accepted there and limited.
INSTANTIATE_TEST_SUITE_P(Table, DialogRefuses,
                         ::testing::Values(Refused{"15", "abc", "13", "'abc' is not a valid integer value."},
                                           Refused{"15", "", "13", "'' is not a valid integer value."},
                                           Refused{"1 2", "20", "x", "'1 2' is not a valid integer value."},
                                           Refused{"15", "20", "12 ", "'12 ' is not a valid integer value."},
                                           Refused{"15", "20", "2147483648",
                                                   "'2147483648' is not a valid integer value."},
                                           Refused{"- 5", "20", "13", "'- 5' is not a valid integer value."}),
                         ReadableName());

TEST_F(DialogTest, RemembersWhereItWasAndWhatHadTheFocus) {
  Inside(OKRightDlg, [] {
    // Moved once it stands where it was put: a window manager that answers the
    // centring late would otherwise move it there after the player's move.
    ASSERT_TRUE(WaitFor([] {
      return OKRightDlg->Left() == std::max((Screen->Width() - OKRightDlg->Width()) / 2, 0) &&
             OKRightDlg->Top() == std::max((Screen->Height() - OKRightDlg->Height()) / 2, 0);
    })) << "the dialog never stood centred";
    driver::MoveWindow(OKRightDlg, 17, 23);
    // The move has to be seen before Escape closes the dialog, or the second opening could find
    // the old place.
    ASSERT_TRUE(WaitFor([] { return OKRightDlg->Left() == 17 && OKRightDlg->Top() == 23; }))
        << "the dialog never stood where it was moved";
    OKRightDlg->Edit3->SetFocus();
    ASSERT_TRUE(WaitFor([] { return OKRightDlg->Edit3->Focused(); }));
    PressKey(Key::Escape);
  });
  driver::Choose(Form1->N3);
  // The second opening: the dialog is not centred again, and Edit3 has the focus where a first
  // opening gives it to OK.
  Inside(OKRightDlg, [] {
    EXPECT_EQ(OKRightDlg->Left(), 17);
    EXPECT_EQ(OKRightDlg->Top(), 23);
    EXPECT_TRUE(WaitFor([] { return OKRightDlg->Edit3->Focused(); }));
    PressKey(Key::Escape);
  });
  driver::Choose(Form1->N3);
}

// The boxes take text of any length: a pasted 40,000-digit side is quoted whole.
TEST_F(DialogTest, BoxesHaveNoLengthLimit) {
  const std::string digits(40000, '7');
  driver::SetClipboard(digits);
  Inside(OKRightDlg, [&] {
    // The box is emptied first, so that the paste is its whole content and the size can be
    // compared exactly.
    TypeInto(OKRightDlg->Edit1, "");
    PressKey(Key::V, driver::kCtrl);
    EXPECT_EQ(OKRightDlg->Edit1->Text().size(), 40000u);
    Press(OKRightDlg, OKRightDlg->OKBtn);
  });
  driver::Choose(Form1->N3);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].text, "'" + digits + "' is not a valid integer value.");
}

// ---- the About box ----

TEST_F(DialogTest, AboutBoxContent) {
  EXPECT_EQ(AboutBox->Caption(), "Об игре 'Kelmora Сапёр'");
  EXPECT_EQ(AboutBox->ClientWidth(), 277);
  EXPECT_EQ(AboutBox->ClientHeight(), 200);
  EXPECT_EQ(AboutBox->Label1->Caption(), "Kelmora Сапёр");
  EXPECT_EQ(AboutBox->Label9->Caption(), "Kelmora Сапёр - игра в сапёра.");
  EXPECT_EQ(AboutBox->Label9->Left(), 9);
  EXPECT_EQ(AboutBox->Label9->Top(), 128);
  EXPECT_EQ(AboutBox->OKButton->Left(), 191);
  EXPECT_EQ(AboutBox->OKButton->Top(), 172);
  EXPECT_EQ(AboutBox->Image1->Width(), 65);
  EXPECT_EQ(AboutBox->Image1->Height(), 64);
  // The width of a caption depends on the font, so only its right edge is held to the box: Label9
  // starts at 9 and may be at most 277 - 9 = 268 pixels wide.
  for (TLabel* l : {AboutBox->Label1, AboutBox->Label9, AboutBox->Label3, AboutBox->Label2, AboutBox->Label4,
                    AboutBox->Label5, AboutBox->Label6, AboutBox->Label11}) {
    EXPECT_FALSE(l->Caption().empty());
    EXPECT_LE(l->Left() + l->Width(), AboutBox->ClientWidth()) << l->Caption();
  }
}

class AboutCloses : public DialogTest, public ::testing::WithParamInterface<Way> {};

// Escape leaves the About box open; Enter, its OK button and its close box close it.
TEST_P(AboutCloses, AndChangesNothing) {
  LayBoard(9, {{5, 5}});
  Click(Button::Right, CellMiddle(2, 2));
  bool escapeLeftItOpen = false;
  Inside(AboutBox, [&] {
    EXPECT_TRUE(WaitFor([] { return AboutBox->OKButton->Focused(); }));
    PressKey(Key::Escape);
    // Nothing is expected to happen, so there is no condition to wait for; the events get 50 ms in
    // which a wrong close would show. ModalResult is checked as well, since it would betray a
    // close that had begun while the window was still shown.
    driver::Pump(50);
    escapeLeftItOpen = driver::IsShown(AboutBox) && AboutBox->ModalResult() == mrNone;
    GetParam().steps();
  });
  driver::Choose(Form1->N2);
  EXPECT_TRUE(escapeLeftItOpen);
  EXPECT_FALSE(driver::IsShown(AboutBox));
  // The name is made a std::string because == on two const char* would compare addresses.
  EXPECT_EQ(AboutBox->ModalResult(), std::string(GetParam().name) == "TheCloseBox" ? mrCancel : mrOk);
  EXPECT_EQ(Form1->Flags[2][2], 1);
  EXPECT_EQ(Form1->FlagsLeft, 0);
  EXPECT_EQ(Form1->CellCount, 9);
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutCloses,
                         ::testing::Values(Way{"Enter", [] { PressKey(Key::Return); }},
                                           Way{"TheOKButton", [] { Press(AboutBox, AboutBox->OKButton); }},
                                           Way{"TheCloseBox", [] { AboutBox->Close(); }}),
                         ReadableName());

// The form and its button come from functions, so the global pointers are read when the test runs
// and not when the table is built. The item is a member pointer for the same reason, applied to
// Form1 in the test.
struct OpenWindow {
  const char* name;
  TForm* (*form)();
  TMenuItem* TForm1::*item;
  TButton* (*close)();
  friend void PrintTo(const OpenWindow& w, std::ostream* os) { *os << w.name; }
};

class BehindAModalWindow : public DialogTest, public ::testing::WithParamInterface<OpenWindow> {};

// While a modal window is open, the presses of the pointer on the main window
// are not taken: its board stays as it was. The presses go in before the one
// that closes the modal window, so they have all been routed when it closes.
TEST_P(BehindAModalWindow, TheMainWindowTakesNoPress) {
  LayBoard(9, {{5, 5}});
  driver::MoveWindow(Form1, 0, 0);  // clear of the modal window, which stands centred
  TForm* modal = GetParam().form();
  Inside(modal, [this, modal] {
    driver::ClickOnScreen(Form1, Button::Left, CellMiddle(1, 1));
    driver::ClickOnScreen(Form1, Button::Right, CellMiddle(7, 7));
    TButton* close = GetParam().close();
    // The middle of the button in client pixels: for Cancel that is 116 + 75 / 2 = 153 and 134 +
    // 25 / 2 = 146, with whole-number division.
    driver::ClickOnScreen(modal, Button::Left,
                          {close->Left() + close->Width() / 2, close->Top() + close->Height() / 2});
  });
  driver::Choose(Form1->*GetParam().item);
  EXPECT_FALSE(driver::IsShown(modal));
  EXPECT_EQ(Form1->Opened[1][1], 0);
  EXPECT_EQ(Form1->Flags[7][7], 0);
  EXPECT_EQ(Form1->FlagsLeft, 1);
  // The same press once the modal window has gone is taken.
  driver::ClickOnScreen(Form1, Button::Right, CellMiddle(7, 7));
  // Shows that such a press can reach this cell at all; without it the checks above would also
  // pass if the presses had simply missed the window.
  EXPECT_TRUE(WaitFor([] { return Form1->Flags[7][7] == 1; })) << "a press on the screen never reached the board";
}

// The casts make those lambdas return exactly TForm*; one returning the derived form's pointer
// would not convert to the function pointer in OpenWindow.
INSTANTIATE_TEST_SUITE_P(Windows, BehindAModalWindow,
                         ::testing::Values(OpenWindow{"TheDialog", [] { return static_cast<TForm*>(OKRightDlg); },
                                                      &TForm1::N3, [] { return OKRightDlg->CancelBtn; }},
                                           OpenWindow{"TheAboutBox", [] { return static_cast<TForm*>(AboutBox); },
                                                      &TForm1::N2, [] { return AboutBox->OKButton; }}),
                         ReadableName());

// Chosen through the menu bar, a preset takes the radio check of its group.
TEST_F(DialogTest, APresetChosenTakesItsGroupsCheck) {
  struct Step {
    TMenuItem* TForm1::*item;
    int side;
  };
  // The order begins with 20 because the game starts with a side of 9: 20, 40, 9 changes the side
  // at each step, so a choice that did nothing would be noticed.
  for (const Step step : {Step{&TForm1::N8, 20}, Step{&TForm1::N7, 40}, Step{&TForm1::N6, 9}}) {
    TMenuItem* chosen = Form1->*step.item;
    SCOPED_TRACE(chosen->Caption());
    driver::Choose(chosen);
    EXPECT_EQ(Form1->CellCount, step.side);
    // N3, which opens the dialog, belongs to the same group and must lose the check too.
    for (TMenuItem* item : {Form1->N6, Form1->N8, Form1->N7, Form1->N3})
      EXPECT_EQ(item->Checked(), item == chosen) << item->Caption();
    EXPECT_FALSE(Form1->N9->Checked() || Form1->N10->Checked() || Form1->N11->Checked()) << "the other group";
  }
}

// The start settings are set at the first activation only: not after a modal
// window, nor when the player comes back from another window.
TEST_F(DialogTest, StartSettingsAreSetOnlyOnce) {
  // Written straight into the form, 30 serves as a mark: setting the start settings again would
  // bring back 20.
  Form1->CellSize = 30;
  Inside(AboutBox, [] { PressKey(Key::Return); });
  driver::Choose(Form1->N2);
  EXPECT_EQ(Form1->CellSize, 30);
  // Without a real second activation the checks below would prove nothing, so the test stops here
  // if it did not come.
  ASSERT_TRUE(driver::ActivateAgain(Form1)) << "the main window was never activated again";
  EXPECT_EQ(Form1->CellSize, 30);
  EXPECT_EQ(Form1->CellCount, 9);
  EXPECT_EQ(Form1->MineCount, 13);
}

}  // namespace
