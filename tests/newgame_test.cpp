// The new game: limits, window fitting, placement, mine laying and counting.
#include <set>

#include "case_names.h"
#include "fixture.h"

namespace {

// Checks what a new game leaves in Form1: settings brought in range, the window fitted and
// centred, mines laid and neighbours counted, and the last game's marks cleared. The tests set
// CellCount, CellSize and MineCount, start a game through SpeedButton1Click or LayBoard, then read
// the form's fields and grids back. A mine is the value 9 in Cells, and the board's columns and
// rows run from 1 to CellCount. MinesOnBoard and ExpectCountsMatchMines read that same shared
// form, so they describe the game started last.
int MinesOnBoard() {
  int n = 0;
  for (int x = 1; x <= Form1->CellCount; ++x)
    for (int y = 1; y <= Form1->CellCount; ++y) n += Form1->Cells[x][y] == 9;
  return n;
}

// Neighbour counts worked out afresh from where the mines are.
void ExpectCountsMatchMines() {
  const int n = Form1->CellCount;
  // The range test comes first, so a neighbour beyond the edge counts as no mine and cells outside
  // the board are not read. A corner cell thus has three neighbours that can count.
  auto mine = [&](int x, int y) { return x >= 1 && y >= 1 && x <= n && y <= n && Form1->Cells[x][y] == 9; };
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      // A mine keeps 9 instead of a count; a count itself can be 8 at most.
      if (mine(x, y)) continue;
      int count = 0;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) count += (dx || dy) && mine(x + dx, y + dy);
      // A failed ASSERT leaves this helper at the first wrong cell but does not end the test that
      // called it.
      ASSERT_EQ(Form1->Cells[x][y], count) << "cell " << x << "," << y;
    }
}

}  // namespace

// One row of the limits table: the settings asked for, then the ones the new game must end up
// with. The test's printed name is made of the three inputs.
struct Limits {
  int side, size, mines;
  int wantSide, wantSize, wantMines;
  friend void PrintTo(const Limits& l, std::ostream* os) { *os << l.side << "_" << l.size << "_" << l.mines; }
};

class NewGameLimits : public GameTest, public ::testing::WithParamInterface<Limits> {};

TEST_P(NewGameLimits, BringSettingsInRange) {
  const Limits& c = GetParam();
  Form1->CellCount = c.side;
  Form1->CellSize = c.size;
  Form1->MineCount = c.mines;
  // The handler is called directly, so the out-of-range values set above reach it unchanged.
  Form1->SpeedButton1Click(Form1->SpeedButton1);
  EXPECT_EQ(Form1->CellCount, c.wantSide);
  EXPECT_EQ(Form1->CellSize, c.wantSize);
  EXPECT_EQ(Form1->MineCount, c.wantMines);
  EXPECT_EQ(Form1->FlagsLeft, c.wantMines);
  EXPECT_EQ(Form1->Label1->Caption(), IntToStr(c.wantMines));
  // The mine count may stay negative, and FlagsLeft and the label show it as it is, but the board
  // then holds no mines.
  EXPECT_EQ(MinesOnBoard(), std::max(c.wantMines, 0));
  EXPECT_EQ(Form1->ClientWidth(), c.wantSide * c.wantSize);
  // The panel above the board takes 39 pixels, so the client area is higher than it is wide.
  EXPECT_EQ(Form1->ClientHeight(), Form1->ClientWidth() + 39);
  ExpectCountsMatchMines();
}

// The side is limited before the mines. For 50 cells of 20 pixels, 1000 is over 800, so the side
// becomes 800 / 20 = 40 and the mines at most 40 * 40 - 10 = 1590. For cells of 150 pixels the
// side is 800 / 150 = 5, worked out before the size is capped at 100. In the last row 65536 *
// 65536 is 2 to the 32nd, which would wrap to 0 in 32 bits and look small enough.
INSTANTIATE_TEST_SUITE_P(Table, NewGameLimits,
                         ::testing::Values(Limits{9, 20, 13, 9, 20, 13},          // the start settings
                                           Limits{40, 20, 13, 40, 20, 13},        // exactly 800 pixels stays
                                           Limits{40, 30, 2000, 26, 30, 666},     // 1200 pixels: 800 / 30
                                           Limits{50, 20, 2000, 40, 20, 1590},    // side then mines
                                           Limits{9, 150, 13, 5, 100, 13},        // side from 150, then the cap
                                           Limits{9, 20, 80, 9, 20, 71},          // mine limit
                                           Limits{9, 20, 71, 9, 20, 71},          // at the limit
                                           Limits{3, 20, 13, 3, 20, -1},          // negative limits
                                           Limits{2, 20, 13, 2, 20, -6},          //
                                           Limits{1, 20, 13, 1, 20, -9},          //
                                           Limits{9, 20, 0, 9, 20, 0},            // no mines
                                           Limits{9, 20, -5, 9, 20, -5},          //
                                           Limits{190, 4, 36090, 190, 4, 36090},  // the fullest board
                                           Limits{9, 0, 13, 9, 1, 13},            // corrections: cell size below 1
                                           Limits{9, -7, 13, 9, 1, 13},           //
                                           Limits{0, 20, 13, 1, 20, -9},          // side below 1
                                           Limits{-4, 20, 13, 1, 20, -9},         //
                                           Limits{191, 4, 13, 190, 4, 13},        // side above the grids
                                           Limits{500, 1, 13, 190, 1, 13},        //
                                           Limits{2147483647, 2147483647, 2147483647, 1, 100,
                                                  -9},  // product beyond 32 bits
                                           Limits{65536, 65536, 5, 1, 100, -9}),
                         ReadableName());

// The start settings give 9 * 20 = 180 pixels of width, and 180 + 39 = 219 of height.
TEST_F(GameTest, FitsTheWindowAndPlacesThePanelControls) {
  Form1->SpeedButton1Click(Form1->SpeedButton1);
  EXPECT_EQ(Form1->ClientWidth(), 180);
  EXPECT_EQ(Form1->ClientHeight(), 219);
  EXPECT_EQ(Form1->Panel1->Width(), 180);
  EXPECT_EQ(Form1->SpeedButton1->Left(), 53);
  // The digit is measured in the label's own font, so the expected place holds whatever width that
  // font gives on a face.
  const int digit = driver::TextWidthIn(Form1->Label2, "0");
  EXPECT_EQ(Form1->Label2->Width(), digit);
  EXPECT_EQ(Form1->Label2->Left(), 180 - 4 * digit);
  // The lower bound of 0 keeps the left edge on the screen when the window is wider than it.
  EXPECT_EQ(Form1->Left(), std::max((Screen->Width() - Form1->Width()) / 2, 0));
  EXPECT_EQ(Form1->Top(), std::max((Screen->Height() - Form1->Height()) / 2, 0));
}

TEST_F(GameTest, CentresAgainAtEveryNewGame) {
  Form1->CellCount = 40;
  Form1->SpeedButton1Click(nullptr);
  const int left40 = Form1->Left();
  // The window is moved off centre first; otherwise the second game could leave it alone and still
  // pass.
  driver::MoveWindow(Form1, 3, 4);
  Form1->SpeedButton1Click(nullptr);
  EXPECT_EQ(Form1->Left(), left40);
  EXPECT_EQ(Form1->Top(), std::max((Screen->Height() - Form1->Height()) / 2, 0));
}

TEST_F(GameTest, LaysMinesWhereTheDrawsSay) {
  // Column first, then row; the second mine's first try hits the first mine and is drawn again.
  std::vector<double> draws = DrawsFor(9, {{1, 2}, {1, 2}, {2, 1}, {2, 2}, {9, 9}});
  // Four mines use up five draws, because the repeated (1, 2) lays nothing. The draws must be
  // scripted before the game starts, as the laying takes them.
  Form1->MineCount = 4;
  ScriptDraws(draws);
  Form1->SpeedButton1Click(nullptr);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {2, 2}, {9, 9}})
    EXPECT_EQ(Form1->Cells[x][y], 9) << x << "," << y;
  EXPECT_EQ(MinesOnBoard(), 4);
  EXPECT_EQ(Form1->Cells[1][1], 3);  // a corner counts its three neighbours only
  // Of the four mines, (8, 8) touches (9, 9) alone, and (3, 3) below touches (2, 2) alone.
  EXPECT_EQ(Form1->Cells[8][8], 1);
  EXPECT_EQ(Form1->Cells[9][8], 1);
  EXPECT_EQ(Form1->Cells[3][3], 1);
  ExpectCountsMatchMines();
  for (int i = 0; i <= 10; ++i) {  // the ring and what lies beyond it stay empty
    EXPECT_EQ(Form1->Cells[10][i], 0);
    EXPECT_EQ(Form1->Cells[i][10], 0);
    EXPECT_EQ(Form1->Cells[0][i], 0);
    EXPECT_EQ(Form1->Cells[i][0], 0);
  }
}

TEST_F(GameTest, ClearsTenBeyondTheBoardAfterALargerGame) {
  Form1->CellCount = 40;
  Form1->MineCount = 640;
  Form1->SpeedButton1Click(nullptr);
  for (int x = 1; x <= 40; ++x)
    for (int y = 1; y <= 40; ++y) {
      // The grids are filled by hand so that a cell the next game fails to clear shows up.
      Form1->Opened[x][y] = 1;
      Form1->Flags[x][y] = 1;
    }
  Form1->CellCount = 9;
  // With no mines, each cell in the cleared band must read 0, not a mine or a count.
  Form1->MineCount = 0;
  Form1->SpeedButton1Click(nullptr);
  // The band reaches 9 + 10 = 19, so 20 is the first index left as it was.
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) {
      ASSERT_EQ(Form1->Opened[x][y], 0) << x << "," << y;
      ASSERT_EQ(Form1->Flags[x][y], 0) << x << "," << y;
      ASSERT_EQ(Form1->Cells[x][y], 0) << x << "," << y;
    }
  EXPECT_EQ(Form1->Opened[20][20], 1);  // beyond the cleared band the old game stays
}

TEST_F(GameTest, TwoNewGamesGiveUnrelatedLayouts) {
  auto layout = [] {
    Form1->SpeedButton1Click(nullptr);
    std::set<std::pair<int, int>> mines;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y)
        if (Form1->Cells[x][y] == 9) mines.insert({x, y});
    return mines;
  };
  Form1->MineCount = 40;
  // A set keeps equal layouts once, so its size is 5 when all five differ. With 40 mines on 81
  // cells a chance repeat is practically impossible.
  std::set<std::set<std::pair<int, int>>> layouts;
  for (int i = 0; i < 5; ++i) layouts.insert(layout());
  EXPECT_EQ(layouts.size(), 5u);
}

TEST_F(GameTest, ANewGameAfterABlastPlaysAgain) {
  LayBoard(9, {{5, 5}});
  Click(Button::Left, CellMiddle(5, 5));
  // Columns count from 1, so BlastX of 0 means no blast; this makes sure there was one to reset.
  ASSERT_EQ(Form1->BlastX, 5);
  LayBoard(9, {{5, 5}});
  EXPECT_EQ(Form1->BlastX, 0);
  EXPECT_EQ(Form1->BlastY, 0);
  Click(Button::Left, CellMiddle(1, 1));
  EXPECT_EQ(Form1->Opened[1][1], 1);
}
