// A running program in the test process: the three windows created as the
// program creates them, the main window shown and activated, error boxes
// recorded instead of shown, and a board that can be laid through the real new game.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "driver.h"

struct Reported {
  std::string text, caption;
};

using driver::Button;
using driver::Point;
using driver::WaitFor;

// Draws that lay mines at the given cells through the new game's own loop:
// one draw for the column, one for the row, each landing in the cell's middle.
inline std::vector<double> DrawsFor(int side, const std::vector<std::pair<int, int>>& cells) {
  std::vector<double> draws;
  for (auto [x, y] : cells) {
    draws.push_back((x - 0.5) / side);
    draws.push_back((y - 0.5) / side);
  }
  return draws;
}

// Replaces the random source with a fixed sequence; running past its end fails the test.
inline void ScriptDraws(std::vector<double> draws) {
  auto index = std::make_shared<std::size_t>(0);
  SetRandomSource([draws = std::move(draws), index]() {
    if (*index >= draws.size()) {
      ADD_FAILURE() << "the new game drew more than the " << draws.size() << " scripted draws";
      return 0.0;
    }
    return draws[(*index)++];
  });
}

// Puts the text in the box as a player does: the box focused, its text erased
// from the end, the text typed. (No modifier key: what the boxes do with those
// is the edit box's own suite.)
inline void TypeInto(TEdit* edit, const std::string& text) {
  edit->SetFocus();
  ASSERT_TRUE(WaitFor([edit] { return edit->Focused(); })) << "the box never took the focus";
  driver::PressKey(driver::Key::End);
  for (std::size_t n = edit->Text().size(); n > 0; --n) driver::PressKey(driver::Key::Backspace);
  ASSERT_EQ(edit->Text(), "") << "the box was not erased";
  driver::Type(text);
}

// A press in the middle of a button of the window, where the window system routes it.
inline void Press(TForm* form, TButton* button) {
  driver::ClickOnScreen(form, Button::Left,
                        {button->Left() + button->Width() / 2, button->Top() + button->Height() / 2});
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->SetTitle("Kelmora Сапёр");
    Application->SetIcon("kelmora-saper.png");
    Application->SetErrorReporter([this](const std::string& text, const std::string& caption) {
      reported.push_back({text, caption});
    });
    Application->CreateForm(Form1);
    Application->CreateForm(OKRightDlg);
    Application->CreateForm(AboutBox);
    Form1->Show();
    ASSERT_TRUE(WaitFor([] { return Form1->CellCount == 9; })) << "the main window was never activated";
  }

  void TearDown() override {
    EXPECT_TRUE(inside_ran_) << "the steps meant for inside a modal window never ran";
    SetRandomSource({});
    delete AboutBox;
    delete OKRightDlg;
    delete Form1;
    AboutBox = nullptr;
    OKRightDlg = nullptr;
    Form1 = nullptr;
    Application->SetErrorReporter({});
  }

  // A new game on a side x side board with mines exactly at the given cells.
  void LayBoard(int side, const std::vector<std::pair<int, int>>& mines, int cellSize = 20) {
    Form1->CellCount = side;
    Form1->CellSize = cellSize;
    Form1->MineCount = static_cast<int>(mines.size());
    ScriptDraws(DrawsFor(side, mines));
    Form1->SpeedButton1Click(Form1->SpeedButton1);
    SetRandomSource({});
  }

  TBitmap* Bitmap() const { return Form1->Image1->Bitmap(); }

  // The client position of a cell's top-left pixel.
  Point CellAt(int x, int y) const {
    return {(x - 1) * Form1->CellSize, Form1->Panel1->Height() + (y - 1) * Form1->CellSize};
  }
  Point CellMiddle(int x, int y) const { return CellAt(x, y) + Point{Form1->CellSize / 2, Form1->CellSize / 2}; }
  // Real input as the window system delivers it: to the window, at a client position.
  void Click(Button button, Point at) { driver::Click(Form1, button, at); }
  void DoubleClick(Button button, Point at) { driver::DoubleClick(Form1, button, at); }

  // Runs the steps inside the modal loop of the next window opened, once it
  // shows and is active; the test fails if they never ran. The steps end by closing the
  // window: one they leave open fails the test and is closed, not waited for.
  void Inside(TForm* form, std::function<void()> steps) {
    inside_ran_ = false;
    driver::Later([this, form, steps = std::move(steps)] {
      inside_ran_ = true;
      // A player's keys and presses go to the window once it is the active one.
      if (WaitFor([form] { return driver::IsShown(form) && driver::IsActive(form); }))
        steps();
      else
        ADD_FAILURE() << "the modal window never showed as the active window";
      if (!WaitFor([form] { return form->ModalResult() != mrNone; })) {
        ADD_FAILURE() << "the steps left the modal window open";
        form->SetModalResult(mrCancel);
      }
    });
  }

  std::vector<Reported> reported;

 private:
  bool inside_ran_ = true;
};

// The board settings dialog, opened from the "Доска" menu.
class DialogTest : public GameTest {
 protected:
  // Fills the boxes and presses OK.
  void Confirm(const std::string& side, const std::string& size, const std::string& mines) {
    Inside(OKRightDlg, [=] {
      TypeInto(OKRightDlg->Edit1, side);
      TypeInto(OKRightDlg->Edit2, size);
      TypeInto(OKRightDlg->Edit3, mines);
      Press(OKRightDlg, OKRightDlg->OKBtn);
    });
    driver::Choose(Form1->N3);
  }
  // What the boxes hold when the dialog opens next.
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    Inside(OKRightDlg, [&] {
      texts = {OKRightDlg->Edit1->Text(), OKRightDlg->Edit2->Text(), OKRightDlg->Edit3->Text()};
      driver::PressKey(driver::Key::Escape);
    });
    driver::Choose(Form1->N3);
    return texts;
  }
};
