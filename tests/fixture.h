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

  std::vector<Reported> reported;
};
