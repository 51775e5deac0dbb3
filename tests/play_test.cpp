// Play: presses as the window system delivers them, opening, spreading,
// blasting and flagging.
#include <deque>
#include <random>
#include <set>

#include "fixture.h"

namespace {

using Cell = std::pair<int, int>;
using CellSet = std::set<Cell>;

CellSet OpenedCells(int border = 0) {
  CellSet open;
  for (int x = 1 - border; x <= Form1->CellCount + border; ++x)
    for (int y = 1 - border; y <= Form1->CellCount + border; ++y)
      if (x >= 0 && y >= 0 && Form1->Opened[x][y]) open.insert({x, y});
  return open;
}

// What a left press on a covered safe cell opens, by its definition: the empty
// cells reachable through left, right, upper and lower steps over empty cells,
// with every numbered cell touching them, diagonals included.
CellSet ReferenceOpening(Cell start) {
  const int n = Form1->CellCount;
  auto value = [&](int x, int y) { return Form1->Cells[x][y]; };
  CellSet result{start};
  if (value(start.first, start.second) != 0) return result;
  std::set<Cell> zone{start};
  std::deque<Cell> queue{start};
  while (!queue.empty()) {
    auto [x, y] = queue.front();
    queue.pop_front();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int nx = x + dx, ny = y + dy;
        if ((dx == 0 && dy == 0) || nx < 1 || ny < 1 || nx > n || ny > n) continue;
        const int v = value(nx, ny);
        if (v >= 1 && v <= 8) result.insert({nx, ny});
        if (v == 0 && (dx == 0 || dy == 0) && zone.insert({nx, ny}).second) queue.push_back({nx, ny});
      }
  }
  result.insert(zone.begin(), zone.end());
  return result;
}

}  // namespace

class PlayTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Count what reaches the handler, then let it act.
    Form1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      presses.push_back({b, sh});
      Form1->FormMouseDown(s, b, sh, x, y);
    };
  }
  struct Delivered {
    TMouseButton button;
    TShiftState shift;
  };
  std::vector<Delivered> presses;
};

TEST_F(PlayTest, HitTestEdges) {
  LayBoard(9, {{9, 9}, {8, 9}, {7, 9}});
  const int s = Form1->CellSize, h = Form1->Panel1->Height();
  Click(Button::Right, {s - 1, h + 5});
  EXPECT_EQ(Form1->Flags[1][1], 1);
  Click(Button::Right, {s, h + 5});
  EXPECT_EQ(Form1->Flags[2][1], 1);
  Click(Button::Right, {5, h});
  EXPECT_EQ(Form1->Flags[1][1], 0);  // the first pixel row under the panel is row 1
  Click(Button::Right, {5, h + s});
  EXPECT_EQ(Form1->Flags[1][2], 1);
}

TEST_F(PlayTest, OnlyPressesOfThreeButtonsOnTheBoardReachTheHandler) {
  LayBoard(9, {{9, 9}});
  driver::Release(Form1, Button::Left, CellMiddle(1, 1));
  driver::Move(Form1, CellMiddle(2, 2));
  Click(Button::Left, {10, 10});          // on the panel
  Click(Button::Left, {150, 20});         // on the panel's right part
  Click(Button::Back, CellMiddle(1, 1));  // a fourth button
  EXPECT_TRUE(presses.empty());
  EXPECT_TRUE(OpenedCells().empty());
  Click(Button::Middle, CellMiddle(3, 3));
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].button, mbMiddle);
  EXPECT_EQ(Form1->Flags[3][3], 1);  // a middle press flags like a right press
}

TEST_F(PlayTest, DoubleClickDeliversTwoPresses) {
  LayBoard(9, {{5, 5}});
  DoubleClick(Button::Left, CellMiddle(4, 4));  // a numbered cell
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0].shift & ssDouble, 0u);
  EXPECT_NE(presses[1].shift & ssDouble, 0u);
  EXPECT_EQ(OpenedCells(), CellSet({{4, 4}}));

  presses.clear();
  DoubleClick(Button::Right, CellMiddle(1, 1));
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(Form1->Flags[1][1], 0);
  EXPECT_EQ(Form1->FlagsLeft, 1);

  presses.clear();
  DoubleClick(Button::Left, CellMiddle(5, 5));
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(Form1->BlastX, 5);
  EXPECT_EQ(OpenedCells(), CellSet({{4, 4}, {5, 5}}));
}

TEST_F(PlayTest, TheFourByFourExample) {
  LayBoard(4, {{4, 1}, {1, 4}});
  Click(Button::Left, CellMiddle(1, 1));
  EXPECT_EQ(OpenedCells(1), CellSet({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}}));
}

TEST_F(PlayTest, ACornerPressOnAMineFreeBoardOpensTheBoardAndNoRing) {
  LayBoard(12, {});
  Click(Button::Left, CellMiddle(12, 12));
  EXPECT_EQ(OpenedCells(1).size(), 144u);
  EXPECT_EQ(OpenedCells(0).size(), 144u);
}

TEST_F(PlayTest, ANumberedCellOpensAlone) {
  LayBoard(9, {{5, 5}});
  Click(Button::Left, CellMiddle(5, 6));
  EXPECT_EQ(OpenedCells(), CellSet({{5, 6}}));
  Click(Button::Left, CellMiddle(5, 6));  // again: nothing more opens
  EXPECT_EQ(OpenedCells(), CellSet({{5, 6}}));
}

TEST_F(PlayTest, LeftPressesIgnoreFlags) {
  LayBoard(9, {{5, 5}, {9, 9}});
  Click(Button::Right, CellMiddle(5, 6));  // a flagged numbered safe cell
  Click(Button::Right, CellMiddle(1, 1));  // a flagged empty cell in the region
  ASSERT_EQ(Form1->FlagsLeft, 0);
  Click(Button::Left, CellMiddle(5, 6));
  EXPECT_EQ(Form1->Opened[5][6], 1);
  Click(Button::Left, CellMiddle(2, 2));  // the opening runs over (1, 1)
  EXPECT_EQ(Form1->Opened[1][1], 1);
  EXPECT_EQ(Form1->Flags[1][1], 1);
  EXPECT_EQ(Form1->Flags[5][6], 1);
  EXPECT_EQ(Form1->FlagsLeft, 0);
  Click(Button::Right, CellMiddle(5, 6));  // an opened cell keeps its mark
  EXPECT_EQ(Form1->Flags[5][6], 1);
  EXPECT_EQ(Form1->FlagsLeft, 0);
}

TEST_F(PlayTest, ALeftPressOnAFlaggedMineSetsItOff) {
  LayBoard(9, {{5, 5}});
  Click(Button::Right, CellMiddle(5, 5));
  Click(Button::Left, CellMiddle(5, 5));
  EXPECT_EQ(Form1->BlastX, 5);
  EXPECT_EQ(Form1->BlastY, 5);
}

TEST_F(PlayTest, FlagsAreBoundByFlagsLeft) {
  LayBoard(9, {{5, 5}});
  Click(Button::Right, CellMiddle(1, 1));
  ASSERT_EQ(Form1->FlagsLeft, 0);
  Click(Button::Right, CellMiddle(2, 1));
  EXPECT_EQ(Form1->Flags[2][1], 0);
  EXPECT_EQ(Form1->FlagsLeft, 0);
  DoubleClick(Button::Right, CellMiddle(3, 1));  // with no flags left: nothing, twice
  EXPECT_EQ(Form1->Flags[3][1], 0);
  Click(Button::Right, CellMiddle(1, 1));
  EXPECT_EQ(Form1->Flags[1][1], 0);
  EXPECT_EQ(Form1->FlagsLeft, 1);
  EXPECT_EQ(Form1->Label1->Caption(), "1");
}

TEST_F(PlayTest, TheBlastOpensEveryMineAndNothingElse) {
  LayBoard(9, {{5, 5}, {1, 9}, {9, 1}});
  Click(Button::Right, CellMiddle(2, 2));  // a flag on a safe cell
  Click(Button::Left, CellMiddle(3, 7));   // opened before the blast
  const CellSet before = OpenedCells();
  Click(Button::Left, CellMiddle(9, 1));
  CellSet want = before;
  want.insert({{5, 5}, {1, 9}, {9, 1}});
  EXPECT_EQ(OpenedCells(), want);
  EXPECT_EQ(Form1->Flags[2][2], 1);
  EXPECT_EQ(Form1->FlagsLeft, 2);
  EXPECT_EQ(Form1->BlastX, 9);
  EXPECT_EQ(Form1->BlastY, 1);
}

TEST_F(PlayTest, AfterABlastPressesAreIgnoredWithoutARepaint) {
  LayBoard(9, {{5, 5}});
  Click(Button::Left, CellMiddle(5, 5));
  Form1->Timer1->SetEnabled(false);  // the clock must not change the panel between the two pictures
  const driver::Shot shown = driver::Shown(Form1);
  Form1->Image1->Canvas()->SetPixel(0, 0, clRed);  // a repaint would copy this
  for (Button b : {Button::Left, Button::Right, Button::Middle}) Click(b, CellMiddle(1, 1));
  EXPECT_EQ(OpenedCells(), CellSet({{5, 5}}));
  EXPECT_EQ(Form1->Flags[1][1], 0);
  EXPECT_TRUE(driver::Shown(Form1) == shown);
}

// Before the first new game the window is 231 pixels wide and 253 high under
// the panel against a 180 x 180 board.
TEST_F(PlayTest, PressesBesideOrBelowTheBoardAreIgnored) {
  const driver::Shot shown = driver::Shown(Form1);
  for (Point at : {Point{185, 60}, Point{230, 291}, Point{20, 39 + 181}, Point{200, 39 + 10}})
    for (Button b : {Button::Left, Button::Right}) Click(b, at);
  EXPECT_EQ(presses.size(), 8u);
  EXPECT_TRUE(OpenedCells(10).empty());
  EXPECT_EQ(Form1->Label1->Caption(), "000");  // no repaint
  EXPECT_TRUE(driver::Shown(Form1) == shown);
}

TEST_F(PlayTest, BeforeTheFirstNewGameTheStartBoardOpensWhole) {
  Click(Button::Right, CellMiddle(3, 3));
  EXPECT_EQ(Form1->Flags[3][3], 0);
  EXPECT_EQ(Form1->Label1->Caption(), "0");  // repainted, covered
  Click(Button::Left, CellMiddle(3, 3));
  EXPECT_EQ(OpenedCells(1).size(), 81u);
}

// Many boards of many sizes and densities against the definition.
TEST_F(PlayTest, OpeningMatchesItsDefinition) {
  std::mt19937 rng(20261215);
  for (int round = 0; round < 300; ++round) {
    const int side = 1 + static_cast<int>(rng() % 40);
    Form1->CellCount = side;
    Form1->CellSize = 800 / std::max(side, 8) >= 20 ? 20 : 800 / side;
    Form1->MineCount = static_cast<int>(rng() % (side * side / 3 + 1));
    Form1->SpeedButton1Click(nullptr);
    for (int press = 0; press < 3 && Form1->BlastX == 0; ++press) {
      const Cell at{1 + static_cast<int>(rng() % side), 1 + static_cast<int>(rng() % side)};
      if (Form1->Cells[at.first][at.second] == 9 || Form1->Opened[at.first][at.second]) continue;
      CellSet want = OpenedCells();
      const CellSet opening = ReferenceOpening(at);
      want.insert(opening.begin(), opening.end());
      Form1->FormMouseDown(Form1, mbLeft, 0, (at.first - 1) * Form1->CellSize,
                           Form1->Panel1->Height() + (at.second - 1) * Form1->CellSize);
      ASSERT_EQ(OpenedCells(1), want) << "round " << round << ", side " << side << ", press at " << at.first << ","
                                      << at.second;
    }
  }
}

TEST_F(PlayTest, AWindingRegionOpensThroughEveryTurn) {
  // Walls of mines down every fourth column, with a gap two cells high
  // alternately at the bottom and the top: one empty corridor that winds
  // across the whole board.
  const int side = 40;
  std::vector<Cell> mines;
  for (int wall = 4; wall < side; wall += 4)
    for (int y = 1; y <= side; ++y)
      if ((wall / 4) % 2 ? y < side - 1 : y > 2) mines.push_back({wall, y});
  Form1->CellSize = 20;
  LayBoard(side, mines);
  const CellSet want = ReferenceOpening({1, 1});
  Click(Button::Left, CellMiddle(1, 1));
  EXPECT_EQ(OpenedCells(1), want);
  EXPECT_TRUE(want.count({side, side}));
}

TEST_F(PlayTest, TheLargestMineFreeBoardOpensWhole) {
  Form1->CellSize = 4;
  LayBoard(190, {}, 4);
  Click(Button::Left, CellMiddle(95, 95));
  EXPECT_EQ(OpenedCells(1).size(), 190u * 190u);
}
