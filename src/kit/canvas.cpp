// The canvas, the same on every face: the layer's pixel rules in the bitmap's
// memory, and text copied from boxes the platform draws once (face.h).
#include "face.h"

// The board keeps its classic picture under every scheme: its digit colours are
// chosen against the classic button face, and would fade on a dark one. So a
// system colour drawn into a bitmap is its classic value.

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) noexcept {
  PixelArea p = face::BitmapPixels(target_);
  p.Rectangle(X1, Y1, X2, Y2, p.Value(ClassicColour(Pen.Color)), p.Value(ClassicColour(Brush.Color)));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) noexcept {
  PixelArea p = face::BitmapPixels(target_);
  p.Ellipse(X1, Y1, X2, Y2, p.Value(ClassicColour(Pen.Color)), p.Value(ClassicColour(Brush.Color)));
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) noexcept {
  const TColor paper = ClassicColour(Brush.Color);
  KeptBox box{};
  if (IsSystemColour(Font.Color)) {
    TFont ink = Font;
    ink.Color = ClassicColour(Font.Color);
    box = CachedTextBox(ink, Text, paper, face::DrawTextBox);
  } else {
    box = CachedTextBox(Font, Text, paper, face::DrawTextBox);
  }
  face::BitmapPixels(target_).Copy(X, Y, box.pixels, box.w, box.h, box.w);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) noexcept {
  PixelArea p = face::BitmapPixels(target_);
  p.Dot(X, Y, p.Value(ClassicColour(Color)));
}

TColor TCanvas::Pixel(int X, int Y) const {
  const PixelArea p = face::BitmapPixels(target_);
  if (X < 0 || Y < 0 || X >= p.width || Y >= p.height) return clBlack;
  return p.Colour(p.bits[Y * p.stride + X]);
}
