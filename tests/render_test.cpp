// Painting: the closed and opened cell recipes pixel for pixel, what carries
// over between cells and calls, and what the window shows.
#include <cmath>

#include "case_names.h"
#include "face.h"
#include "fixture.h"

namespace {

// The board keeps its classic picture under every scheme.
constexpr TColor kFace = ClassicColour(clBtnFace);

TColor At(const driver::Shot& shot, int x, int y) { return shot.At(x, y); }
TColor At(TBitmap* bitmap, int x, int y) { return driver::PixelOf(bitmap, x, y); }

// The box a text takes from its top-left corner, in the canvas font as the face draws it.
struct Box {
  int x, y, w, h;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
Box TextArea(int x, int y, const std::string& text) {
  const TFont& font = Form1->Image1->Canvas()->Font;
  return {x, y, driver::TextWidth(font, text), driver::LineHeight(font)};
}

// The closed cell at cell size 20 as tabled in the worked example, by pixel
// position inside the cell.
TColor ClosedCell20(int i, int j) {
  if (j == 0 || i == 0 || (i == 19 && j <= 1) || (j == 19 && i <= 1)) return clBlack;
  if ((j == 1 && i <= 18) || (i == 1 && j <= 18)) return clWhite;
  if (i >= 3 && i <= 16 && j >= 3 && j <= 16) return kFace;
  return clGray;
}

// The flag picture, column then row inside its 16 x 16 box; 0xFFFFFFFF = transparent.
constexpr TColor kNone = 0xFFFFFFFF;
TColor FlagPixel(int i, int j) {
  struct Run {
    int row, from, to;
    TColor colour;
  };
  static const Run runs[] = {{3, 7, 8, clRed},     {4, 5, 8, clRed},    {5, 4, 8, clRed},   {6, 5, 8, clRed},
                             {7, 7, 8, clRed},     {8, 8, 8, clBlack},  {9, 8, 8, clBlack}, {10, 6, 9, clBlack},
                             {11, 4, 11, clBlack}, {12, 4, 11, clBlack}};
  for (const Run& r : runs)
    if (r.row == j && i >= r.from && i <= r.to) return r.colour;
  return kNone;
}

}  // namespace

class RenderTest : public GameTest {
 protected:
  // The window's shown pixel for an image pixel.
  TColor Shown(int x, int y) { return At(driver::Shown(Form1), x, y + Form1->Panel1->Height()); }

  void ExpectCell(int cx, int cy, const std::function<TColor(int, int)>& want) {
    const int s = Form1->CellSize, X0 = (cx - 1) * s, Y0 = (cy - 1) * s;
    const driver::Shot shown = driver::Shown(Form1);
    for (int j = 0; j < s; ++j)
      for (int i = 0; i < s; ++i) {
        ASSERT_EQ(At(Bitmap(), X0 + i, Y0 + j), want(i, j)) << "bitmap, cell pixel " << i << "," << j;
        ASSERT_EQ(At(shown, X0 + i, 39 + Y0 + j), want(i, j)) << "window, cell pixel " << i << "," << j;
      }
  }
};

TEST_F(RenderTest, ClosedCellIsTheWorkedExampleWhateverTheImageHeld) {
  Form1->SpeedButton1Click(nullptr);
  TCanvas* c = Form1->Image1->Canvas();
  c->Brush.Color = clPurple;
  c->Pen.Color = clTeal;
  c->Rectangle(0, 0, 400, 400);
  Form1->SpeedButton1Click(nullptr);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) ExpectCell(x, y, ClosedCell20);
}

TEST_F(RenderTest, OpenedCellKeepsItsClosedLinesAtTopAndLeft) {
  LayBoard(9, {{9, 9}});
  Click(Button::Left, CellMiddle(2, 3));  // opens the whole empty region
  ASSERT_EQ(Form1->Opened[2][3], 1);
  ExpectCell(2, 3, [](int i, int j) { return i == 0 || j == 0 ? clBlack : kFace; });
}

TEST_F(RenderTest, OpenedCellNeverDrawnClosedShowsWhiteLines) {
  Click(Button::Left, CellMiddle(2, 3));  // before the first new game: all 81 open
  ASSERT_EQ(Form1->Opened[9][9], 1);
  ExpectCell(2, 3, [](int i, int j) { return i == 0 || j == 0 ? clWhite : kFace; });
}

TEST_F(RenderTest, SmallCellsHaveAGrayOutline) {
  Form1->CellSize = 9;
  LayBoard(9, {{9, 9}}, 9);
  ExpectCell(9, 9, [](int i, int j) { return i == 0 || j == 0 || i == 8 || j == 8 ? clGray : kFace; });
  Click(Button::Left, CellMiddle(1, 1));
  ExpectCell(1, 1, [](int i, int j) { return i == 0 || j == 0 ? clGray : kFace; });
}

TEST_F(RenderTest, FlagIsDrawnThroughItsMaskAndNotOnOpenedCells) {
  LayBoard(9, {{2, 3}});
  Click(Button::Right, CellMiddle(2, 3));
  ASSERT_EQ(Form1->Flags[2][3], 1);
  ExpectCell(2, 3, [](int i, int j) {
    const TColor flag = i >= 2 && j >= 2 && i < 18 && j < 18 ? FlagPixel(i - 2, j - 2) : kNone;
    return flag != kNone ? flag : ClosedCell20(i, j);
  });
  // A flagged safe cell opened by a left press shows no flag.
  LayBoard(9, {{9, 9}});
  Click(Button::Right, CellMiddle(1, 1));
  Click(Button::Left, CellMiddle(1, 1));
  ASSERT_EQ(Form1->Flags[1][1], 1);
  ExpectCell(1, 1, [](int i, int j) { return i == 0 || j == 0 ? clBlack : kFace; });
}

TEST_F(RenderTest, SmallCellsLetTheFlagReachIntoLaterCells) {
  // At cell size 10 the flag's base (rows 11 and 12 from the top-left at m = 1)
  // falls into the cell below; that cell is painted later and covers it.
  Form1->CellSize = 10;
  LayBoard(9, {{9, 9}}, 10);
  Click(Button::Right, CellMiddle(1, 1));
  TBitmap* b = Bitmap();
  EXPECT_EQ(At(b, 1 + 7, 1 + 3), clRed);   // pennant inside the cell
  EXPECT_EQ(At(b, 1 + 4, 1 + 11), kFace);  // base covered by the face of cell (1, 2)
}

TEST_F(RenderTest, BlastShowsEveryMineAndTheRedSquareOnlyOnTheBlastCell) {
  LayBoard(9, {{2, 3}, {5, 5}});
  Click(Button::Left, CellMiddle(2, 3));
  ASSERT_EQ(Form1->BlastX, 2);
  TBitmap* b = Bitmap();
  // The blast cell: red with a button-face edge, then the disc in (22, 42, 38, 58).
  EXPECT_EQ(At(b, 20, 40), kFace);
  EXPECT_EQ(At(b, 39, 59), kFace);
  EXPECT_EQ(At(b, 21, 41), clRed);
  EXPECT_EQ(At(b, 22, 42), clRed);    // corner of the disc box, outside the disc
  EXPECT_EQ(At(b, 30, 42), kFace);    // top of the disc outline
  EXPECT_EQ(At(b, 30, 50), clBlack);  // middle of the disc
  EXPECT_EQ(At(b, 27, 47), clWhite);  // the highlight pixel
  EXPECT_EQ(At(b, 38, 50), clRed);    // right of the disc box
  // The other mine: no red anywhere in it.
  const int X0 = 80, Y0 = 80;
  for (int j = 0; j < 20; ++j)
    for (int i = 0; i < 20; ++i) ASSERT_NE(At(b, X0 + i, Y0 + j), clRed) << i << "," << j;
  EXPECT_EQ(At(b, X0 + 10, Y0 + 10), clBlack);
  EXPECT_EQ(At(b, X0 + 7, Y0 + 7), clWhite);
  EXPECT_EQ(At(b, X0 + 2, Y0 + 2), kFace);
  // The disc stays inside its box (row and column 0 keep the closed cell's black lines).
  for (int i = 1; i < 20; ++i) {
    EXPECT_NE(At(b, X0 + i, Y0 + 1), clBlack);
    EXPECT_NE(At(b, X0 + 1, Y0 + i), clBlack);
    EXPECT_NE(At(b, X0 + i, Y0 + 18), clBlack);
  }
  // Safe cells stay closed.
  ExpectCell(1, 1, ClosedCell20);
}

TEST_F(RenderTest, NoRedSquareWithoutABlast) {
  LayBoard(9, {{2, 3}});
  Form1->Opened[2][3] = 1;  // a mine shown open while no mine went off
  Form1->DrawBoard();
  for (int j = 40; j < 60; ++j)
    for (int i = 20; i < 40; ++i) ASSERT_NE(At(Bitmap(), i, j), clRed);
}

struct DigitCase {
  int value;
  TColor colour;
  friend void PrintTo(const DigitCase& d, std::ostream* os) { *os << "value_" << d.value; }
};

class DigitColours : public RenderTest, public ::testing::WithParamInterface<DigitCase> {};

// The digit's box at (X0 + 6, Y0 + 4) holds only the button face and the
// value's colour; a 0 shows nothing; everything else of the cell is button face.
TEST_P(DigitColours, ByValue) {
  LayBoard(9, {});
  Form1->Cells[2][3] = GetParam().value;
  Form1->Opened[2][3] = 1;
  Form1->DrawBoard();
  const Box box = TextArea(20 + 6, 40 + 4, IntToStr(GetParam().value));
  int ink = 0;
  for (int y = 41; y < 60; ++y)
    for (int x = 21; x < 40; ++x) {
      const TColor c = At(Bitmap(), x, y);
      if (c == kFace) continue;
      ASSERT_TRUE(box.contains(x, y)) << "ink outside the digit's box at " << x << "," << y;
      ASSERT_EQ(c, GetParam().colour) << x << "," << y;
      ++ink;
    }
  if (GetParam().value == 0)
    EXPECT_EQ(ink, 0);
  else
    EXPECT_GT(ink, 5);
}

INSTANTIATE_TEST_SUITE_P(Table, DigitColours,
                         ::testing::Values(DigitCase{0, kFace}, DigitCase{1, clBlue}, DigitCase{2, clGreen},
                                           DigitCase{3, clRed}, DigitCase{4, clNavy}, DigitCase{5, clMaroon},
                                           DigitCase{6, clOlive}, DigitCase{7, clTeal}, DigitCase{8, clPurple}),
                         ReadableName());

struct Derived {
  int size, m, points, dx, dy, highlight;
  friend void PrintTo(const Derived& d, std::ostream* os) { *os << "size_" << d.size; }
};

class DerivedSizes : public RenderTest, public ::testing::WithParamInterface<Derived> {};

TEST_P(DerivedSizes, ShapeTheCell) {
  const Derived& d = GetParam();
  const int side = std::min(9, 800 / d.size);
  Form1->CellSize = d.size;
  LayBoard(side, {{1, 1}}, d.size);
  // The font state the call leaves on the image.
  TCanvas* c = Form1->Image1->Canvas();
  EXPECT_EQ(c->Font.Style, unsigned(fsBold));
  EXPECT_EQ(c->Font.Height, static_cast<int>(std::lround(d.points * 96.0 / 72.0)));
  TBitmap* b = Bitmap();
  // The closed cell's inset: gray begins at m.
  EXPECT_EQ(At(b, d.m, d.m), clGray);
  if (d.m >= 1) {
    EXPECT_NE(At(b, d.m - 1, d.m - 1), clGray);
  }
  // The mine's highlight pixel after a blast.
  Click(Button::Left, CellMiddle(1, 1));
  EXPECT_EQ(At(b, d.m + d.highlight, d.m + d.highlight), clWhite);
  // A "1" lies within its box at the digit offset of the cell to the right.
  Form1->Cells[2][1] = 1;
  Form1->Opened[2][1] = 1;
  Form1->DrawBoard();
  const Box box = TextArea(d.size + d.dx, d.dy, "1");
  int ink = 0;
  for (int y = 1; y < d.size; ++y)
    for (int x = d.size + 1; x < 2 * d.size; ++x)
      if (At(b, x, y) == clBlue) {
        ++ink;
        ASSERT_TRUE(box.contains(x, y)) << x << "," << y;
      }
  EXPECT_GT(ink, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DerivedSizes,
                         ::testing::Values(Derived{9, 0, 3, 3, 1, 2}, Derived{10, 1, 4, 3, 2, 2},
                                           Derived{20, 2, 8, 6, 4, 5}, Derived{33, 3, 13, 11, 6, 8},
                                           Derived{100, 10, 40, 33, 20, 25}),
                         ReadableName());

TEST_F(RenderTest, ASmallerBoardLeavesTheLargerOnesCellsInTheImage) {
  Form1->CellCount = 20;
  Form1->SpeedButton1Click(nullptr);
  Form1->CellCount = 9;
  Form1->SpeedButton1Click(nullptr);
  const int X0 = 14 * 20, Y0 = 14 * 20;  // cell (15, 15) of the old board
  for (int j = 0; j < 20; ++j)
    for (int i = 0; i < 20; ++i) ASSERT_EQ(At(Bitmap(), X0 + i, Y0 + j), ClosedCell20(i, j));
  EXPECT_EQ(At(Bitmap(), 500, 500), clWhite);  // never painted
}

TEST_F(RenderTest, MineCounterShowsFlagsLeftAfterEveryCall) {
  LayBoard(9, {{9, 9}, {8, 9}});
  EXPECT_EQ(Form1->Label1->Caption(), "2");
  Click(Button::Right, CellMiddle(1, 1));
  EXPECT_EQ(Form1->Label1->Caption(), "1");
  Form1->FlagsLeft = 7;
  Form1->DrawBoard();
  EXPECT_EQ(Form1->Label1->Caption(), "7");
  LayBoard(3, {});
  EXPECT_EQ(Form1->Label1->Caption(), "-1");
}

// The window keeps the last copy and shows exactly that again after an
// exposure, not a fresh paint of the image.
TEST_F(RenderTest, TheBoardSurvivesAnExposure) {
  LayBoard(9, {{9, 9}});
  Click(Button::Right, CellMiddle(4, 4));
  Form1->Timer1->SetEnabled(false);  // the clock must not change the panel between the two pictures
  const driver::Shot before = driver::Shown(Form1);
  ExpectCell(1, 1, ClosedCell20);
  Form1->Image1->Canvas()->SetPixel(0, 0, clRed);  // changed after the copy
  driver::Expose(Form1);
  const driver::Shot after = driver::Shown(Form1);
  EXPECT_TRUE(after == before);
  EXPECT_EQ(At(after, 0, 39), clBlack);
  EXPECT_EQ(At(after, 1, 40), clWhite);
}

TEST_F(RenderTest, TheWindowShowsTheImageBeyondATinyBoard) {
  // Before the first new game the window is wider than the 9 x 9 board; what
  // lies right of the board is the image's white.
  Click(Button::Left, CellMiddle(1, 1));
  const driver::Shot shown = driver::Shown(Form1);
  EXPECT_EQ(At(shown, 200, 100), clWhite);
  EXPECT_EQ(At(shown, 100, 250), clWhite);
}

// Outside its bitmap a canvas reads black and writes nothing, on every face.
TEST_F(RenderTest, PixelsOutsideTheBitmapReadBlackAndTakeNoWrite) {
  TCanvas* c = Form1->Image1->Canvas();
  const int w = Form1->Image1->Bitmap()->Width(), h = Form1->Image1->Bitmap()->Height();
  c->SetPixel(0, 0, clWhite);
  for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{w, 0}, std::pair{0, h}}) {
    c->SetPixel(x, y, clRed);
    EXPECT_EQ(c->Pixel(x, y), clBlack) << x << "," << y;
  }
  EXPECT_EQ(c->Pixel(0, 0), clWhite);
}

// The canvas's shapes on every face are the pixels its rules state: a
// rectangle's outer ring in the pen colour and the rest in the brush colour;
// the ellipse inscribed in the area takes each pixel whose middle lies inside
// it, those of them with a side on the outside in the pen colour; everything
// clipped to the bitmap, and an empty area draws nothing.
struct ShapeCase {
  bool ellipse;
  int x1, y1, x2, y2;
  friend void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << (c.ellipse ? "ellipse_" : "rectangle_") << c.x1 << "_" << c.y1 << "_" << c.x2 << "_" << c.y2;
  }
};

class CanvasShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CanvasShapes, AreTheRulesPixels) {
  const ShapeCase s = GetParam();
  constexpr int W = 30, H = 20;
  TBitmap bitmap(W, H);
  TCanvas* c = bitmap.Canvas();
  c->Pen.Color = clRed;
  c->Brush.Color = clBlue;
  if (s.ellipse)
    c->Ellipse(s.x1, s.y1, s.x2, s.y2);
  else
    c->Rectangle(s.x1, s.y1, s.x2, s.y2);
  // Whole numbers only: a pixel's middle (2i + 1 - w) / w, (2j + 1 - h) / h
  // from the centre, in half-widths.
  const long long w = s.x2 - s.x1, h = s.y2 - s.y1;
  auto inside = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= w || j >= h) return false;
    const long long u = 2 * i + 1 - w, v = 2 * j + 1 - h;
    return u * u * h * h + v * v * w * w <= w * w * h * h;
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int i = x - s.x1, j = y - s.y1;
      TColor want = clWhite;
      if (w > 0 && h > 0 && s.ellipse && inside(i, j))
        want = inside(i - 1, j) && inside(i + 1, j) && inside(i, j - 1) && inside(i, j + 1) ? clBlue : clRed;
      if (w > 0 && h > 0 && !s.ellipse && i >= 0 && j >= 0 && i < w && j < h)
        want = i == 0 || j == 0 || i == w - 1 || j == h - 1 ? clRed : clBlue;
      ASSERT_EQ(c->Pixel(x, y), want) << "pixel " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CanvasShapes,
    ::testing::Values(ShapeCase{false, 2, 3, 12, 9}, ShapeCase{false, 5, 5, 6, 10}, ShapeCase{false, 7, 7, 9, 9},
                      ShapeCase{false, -3, -2, 4, 5}, ShapeCase{false, 25, 15, 40, 30}, ShapeCase{false, 5, 5, 5, 9},
                      ShapeCase{false, 9, 9, 3, 3}, ShapeCase{false, 1, 1, 4, 2}, ShapeCase{false, 4, 12, 7, 17},
                      ShapeCase{false, 3, 2, 7, 6}, ShapeCase{false, 10, 4, 15, 6}, ShapeCase{false, 2, 8, 8, 15},
                      ShapeCase{false, 20, 2, 27, 5}, ShapeCase{false, 12, 10, 20, 19}, ShapeCase{false, 0, 0, 30, 20},
                      ShapeCase{true, 2, 2, 18, 18}, ShapeCase{true, 20, 1, 22, 3}, ShapeCase{true, 1, 1, 4, 6},
                      ShapeCase{true, 3, 4, 15, 11}, ShapeCase{true, 6, 6, 7, 7}, ShapeCase{true, 1, 1, 3, 2},
                      ShapeCase{true, -4, -4, 8, 8}, ShapeCase{true, 24, 14, 34, 26}, ShapeCase{true, 8, 8, 8, 12}),
    ReadableName());

// The canvas's text comes from boxes it keeps between calls: whatever was
// drawn before, each text shows the box the face draws for its own font,
// text and colours. Each case changes one of them from a text drawn just
// before it, so a kept box that ignored it would show the earlier one.
struct TextKeyCase {
  const char* name;
  const char* face;
  const char* text;
  int height;
  unsigned style;
  TColor ink, paper;
  friend void PrintTo(const TextKeyCase& c, std::ostream* os) { *os << c.name; }
};

// The bitmap's pixels from its top-left corner are the box's.
void ExpectShows(TBitmap& bitmap, const TextBox& want, const std::string& text) {
  ASSERT_GT(want.w * want.h, 0) << text;
  const PixelArea p = face::BitmapPixels(&bitmap);
  for (int y = 0; y < want.h; ++y)
    for (int x = 0; x < want.w; ++x)
      ASSERT_EQ(p.bits[y * p.stride + x], want.pixels[std::size_t(y) * want.w + x])
          << text << ", pixel " << x << "," << y;
}

class KeptText : public ::testing::TestWithParam<TextKeyCase> {
 protected:
  static TFont Font(const TextKeyCase& c) {
    TFont font;
    font.Name = c.face;
    font.Height = c.height;
    font.Style = c.style;
    font.Color = c.ink;
    return font;
  }
  static void ExpectTheFacesBox(TBitmap& bitmap, const TextKeyCase& c) {
    ExpectShows(bitmap, face::DrawTextBox(Font(c), c.text, c.paper), c.text);
  }
  static void Draw(TBitmap& bitmap, const TextKeyCase& c) {
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font = Font(c);
    canvas->Brush.Color = c.paper;
    canvas->TextOut(0, 0, c.text);
  }
};

constexpr TextKeyCase kBaseText{"base", kSansFace, "8", 14, fsBold, clBlue, kFace};

TEST_P(KeptText, ShowsItsOwnBoxAfterAnother) {
  const TextKeyCase c = GetParam();
  const TextBox base = face::DrawTextBox(Font(kBaseText), kBaseText.text, kBaseText.paper);
  const TextBox own = face::DrawTextBox(Font(c), c.text, c.paper);
  // Wine draws both of the layer's faces in the one font it has for them.
  if (base.pixels == own.pixels) GTEST_SKIP() << "the platform draws the case as it draws the base";
  TBitmap before(240, 40), after(240, 40);
  Draw(before, kBaseText);
  Draw(after, c);
  ExpectTheFacesBox(after, c);
  Draw(before, kBaseText);
  ExpectTheFacesBox(before, kBaseText);
}

INSTANTIATE_TEST_SUITE_P(Table, KeptText,
                         ::testing::Values(TextKeyCase{"face", kMonoFace, "8", 14, fsBold, clBlue, kFace},
                                           TextKeyCase{"face_of_a_longer_name", "Liberation Serif", "8", 14, fsBold,
                                                       clBlue, kFace},
                                           TextKeyCase{"text", kSansFace, "3", 14, fsBold, clBlue, kFace},
                                           TextKeyCase{"longer_text", kSansFace, "88", 14, fsBold, clBlue, kFace},
                                           TextKeyCase{"text_longer_than_a_word", kSansFace, "12345678901234567890", 14,
                                                       fsBold, clBlue, kFace},
                                           TextKeyCase{"height", kSansFace, "8", 20, fsBold, clBlue, kFace},
                                           TextKeyCase{"style", kSansFace, "8", 14, fsRegular, clBlue, kFace},
                                           TextKeyCase{"ink", kSansFace, "8", 14, fsBold, clRed, kFace},
                                           TextKeyCase{"paper", kSansFace, "8", 14, fsBold, clBlue, clWhite}),
                         ReadableName());

// More texts than the canvas keeps at hand: each, drawn again after all the
// others, is still its own.
TEST(KeptTexts, ManyStayTheirOwn) {
  constexpr int kTexts = 1500;
  TBitmap bitmap(80, 40);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Font.Height = 12;
  canvas->Brush.Color = clWhite;
  for (int i = 0; i < kTexts; ++i) canvas->TextOut(0, 0, IntToStr(i));
  for (int i = 0; i < kTexts; i += 149) {
    canvas->TextOut(0, 0, IntToStr(i));
    ExpectShows(bitmap, face::DrawTextBox(canvas->Font, IntToStr(i), clWhite), IntToStr(i));
  }
}
