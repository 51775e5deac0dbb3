// The dialogs as modal windows, on every face: the first focus and the tab
// order, Enter and Escape, the About box's one way out, the radio check of the
// presets chosen through the menu bar, and the start settings set only once.
#include <ostream>

#include "case_names.h"
#include "fixture.h"

namespace {

using driver::Key;
using driver::PressKey;

class ModalTest : public GameTest {
 protected:
  // Runs the steps inside the modal loop of the next window opened, once it
  // shows; the test fails if they never ran. The steps end by closing the
  // window: one they leave open fails the test and is closed, not waited for.
  void Inside(TForm* form, std::function<void()> steps) {
    ran_ = false;
    driver::Later([this, form, steps = std::move(steps)] {
      ran_ = true;
      if (WaitFor([form] { return driver::IsShown(form); }))
        steps();
      else
        ADD_FAILURE() << "the modal window never showed";
      if (!WaitFor([form] { return form->ModalResult() != mrNone; })) {
        ADD_FAILURE() << "the steps left the modal window open";
        form->SetModalResult(mrCancel);
      }
    });
  }
  void TearDown() override {
    EXPECT_TRUE(ran_) << "the steps meant for inside a modal window never ran";
    GameTest::TearDown();
  }

 private:
  bool ran_ = true;
};

TEST_F(ModalTest, TheDialogOpensWithOKFocusedAndTabsInOrder) {
  Inside(OKRightDlg, [] {
    ASSERT_TRUE(WaitFor([] { return OKRightDlg->OKBtn->Focused(); })) << "OK has not the first focus";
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

struct Answer {
  const char* name;
  std::function<void()> keys;
  TModalResult result;
  int side;
  friend void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }
};

class DialogAnswers : public ModalTest, public ::testing::WithParamInterface<Answer> {};

// The first box holds "$14" (20) when the keys are pressed.
TEST_P(DialogAnswers, ByTheKeys) {
  Inside(OKRightDlg, [] {
    OKRightDlg->Edit1->SetFocus();
    ASSERT_TRUE(WaitFor([] { return OKRightDlg->Edit1->Focused(); }));
    PressKey(Key::A, driver::kCtrl);
    driver::Type("$14");
    GetParam().keys();
  });
  driver::Choose(Form1->N3);
  EXPECT_FALSE(driver::IsShown(OKRightDlg));
  EXPECT_EQ(OKRightDlg->ModalResult(), GetParam().result);
  EXPECT_EQ(Form1->CellCount, GetParam().side);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogAnswers,
                         ::testing::Values(Answer{"EnterInAnEditBoxConfirms", [] { PressKey(Key::Return); }, mrOk, 20},
                                           Answer{"EscapeCancels", [] { PressKey(Key::Escape); }, mrCancel, 9},
                                           Answer{"EnterOnCancelCancels",
                                                  [] {
                                                    OKRightDlg->CancelBtn->SetFocus();
                                                    ASSERT_TRUE(
                                                        WaitFor([] { return OKRightDlg->CancelBtn->Focused(); }));
                                                    PressKey(Key::Return);
                                                  },
                                                  mrCancel, 9}),
                         ReadableName());

TEST_F(ModalTest, TheAboutBoxClosesWithEnterNotEscape) {
  bool open_after_escape = false;
  Inside(AboutBox, [&] {
    PressKey(Key::Escape);
    open_after_escape = driver::IsShown(AboutBox);
    PressKey(Key::Return);
  });
  driver::Choose(Form1->N2);
  EXPECT_TRUE(open_after_escape);
  EXPECT_FALSE(driver::IsShown(AboutBox));
}

struct OpenWindow {
  const char* name;
  TForm* (*form)();
  TMenuItem* TForm1::*item;
  TButton* (*close)();
  friend void PrintTo(const OpenWindow& w, std::ostream* os) { *os << w.name; }
};

class BehindAModalWindow : public ModalTest, public ::testing::WithParamInterface<OpenWindow> {};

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
  EXPECT_TRUE(WaitFor([] { return Form1->Flags[7][7] == 1; })) << "a press on the screen never reached the board";
}

INSTANTIATE_TEST_SUITE_P(Windows, BehindAModalWindow,
                         ::testing::Values(OpenWindow{"TheDialog", [] { return static_cast<TForm*>(OKRightDlg); },
                                                      &TForm1::N3, [] { return OKRightDlg->CancelBtn; }},
                                           OpenWindow{"TheAboutBox", [] { return static_cast<TForm*>(AboutBox); },
                                                      &TForm1::N2, [] { return AboutBox->OKButton; }}),
                         ReadableName());

// Chosen through the menu bar, a preset takes the radio check of its group.
TEST_F(ModalTest, APresetChosenTakesItsGroupsCheck) {
  struct Step {
    TMenuItem* TForm1::*item;
    int side;
  };
  for (const Step step : {Step{&TForm1::N8, 20}, Step{&TForm1::N7, 40}, Step{&TForm1::N6, 9}}) {
    TMenuItem* chosen = Form1->*step.item;
    SCOPED_TRACE(chosen->Caption());
    driver::Choose(chosen);
    EXPECT_EQ(Form1->CellCount, step.side);
    for (TMenuItem* item : {Form1->N6, Form1->N8, Form1->N7, Form1->N3})
      EXPECT_EQ(item->Checked(), item == chosen) << item->Caption();
    EXPECT_FALSE(Form1->N9->Checked() || Form1->N10->Checked() || Form1->N11->Checked()) << "the other group";
  }
}

// The start settings are set at the first activation only: not after a modal
// window, nor when the player comes back from another window.
TEST_F(ModalTest, StartSettingsAreSetOnlyOnce) {
  Form1->CellSize = 30;
  Inside(AboutBox, [] { PressKey(Key::Return); });
  driver::Choose(Form1->N2);
  EXPECT_EQ(Form1->CellSize, 30);
  ASSERT_TRUE(driver::ActivateAgain(Form1)) << "the main window was never activated again";
  EXPECT_EQ(Form1->CellSize, 30);
  EXPECT_EQ(Form1->CellCount, 9);
  EXPECT_EQ(Form1->MineCount, 13);
}

}  // namespace
