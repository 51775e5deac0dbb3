// The Windows face's canvas text: boxes drawn once by GDI and copied, the very
// pixels GDI draws when it draws the text into the bitmap itself, at the
// board's font sizes and beyond.
#include <gtest/gtest.h>

#include <string>

#include "case_names.h"
#include "graphics_impl.h"
#include "win32.h"

namespace {

struct TextCase {
  int points;
  unsigned style;
  const char* text;
  TColor ink, paper;
  friend void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.points << "pt_" << (c.style ? "bold_" : "") << c.text;
  }
};

class CanvasText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CanvasText, IsWhatGdiDraws) {
  const TextCase t = GetParam();
  constexpr int W = 80, H = 40, X = 7, Y = 5;
  TBitmap ours(W, H), gdi(W, H);
  TCanvas* c = ours.Canvas();
  c->Font.Style = t.style;
  c->Font.SetSize(t.points);
  c->Font.Color = t.ink;
  c->Brush.Color = t.paper;
  c->TextOut(X, Y, t.text);
  // The same text drawn straight into the other bitmap by GDI.
  TBitmap::Impl* g = FaceAccess::Impl(&gdi);
  HFONT font = MakeFont(c->Font);
  const HGDIOBJ old = SelectObject(g->dc, font);
  SetBkMode(g->dc, OPAQUE);
  SetBkColor(g->dc, ToColorRef(t.paper));
  SetTextColor(g->dc, ToColorRef(t.ink));
  const std::wstring wide = Wide(t.text);
  ::TextOutW(g->dc, X, Y, wide.c_str(), int(wide.size()));
  GdiFlush();
  SelectObject(g->dc, old);
  DeleteObject(font);
  int ink = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      ASSERT_EQ(c->Pixel(x, y), gdi.Canvas()->Pixel(x, y)) << "pixel " << x << "," << y;
      ink += c->Pixel(x, y) == t.ink;
    }
  // Text large enough to read leaves ink (a 1-point digit may leave none).
  if (t.points >= 8 && t.ink != t.paper) {
    EXPECT_GT(ink, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CanvasText,
    ::testing::Values(TextCase{1, fsBold, "3", clRed, clBtnFace}, TextCase{8, fsBold, "0", clBtnFace, clBtnFace},
                      TextCase{8, fsBold, "1", clBlue, clBtnFace}, TextCase{8, fsBold, "8", clPurple, clBtnFace},
                      TextCase{8, 0, "7", clTeal, clWhite}, TextCase{20, fsBold, "12", clNavy, clBtnFace},
                      TextCase{12, 0, "jafW", clBlack, RGB(255, 255, 0)}),
    ReadableName());

}  // namespace
