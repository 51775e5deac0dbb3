// The canvas, the same on every face: the layer's pixel rules in the bitmap's
// memory, and text copied from boxes the platform draws once (face.h).
#include "face.h"

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) noexcept {
  PixelArea p = face::BitmapPixels(target_);
  p.Rectangle(X1, Y1, X2, Y2, p.Value(Pen.Color), p.Value(Brush.Color));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) noexcept {
  PixelArea p = face::BitmapPixels(target_);
  p.Ellipse(X1, Y1, X2, Y2, p.Value(Pen.Color), p.Value(Brush.Color));
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) noexcept {
  const KeptBox box = CachedTextBox(Font, Text, Brush.Color, face::DrawTextBox);
  face::BitmapPixels(target_).Copy(X, Y, box.pixels, box.w, box.h, box.w);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) noexcept {
  PixelArea p = face::BitmapPixels(target_);
  p.Dot(X, Y, p.Value(Color));
}

TColor TCanvas::Pixel(int X, int Y) const {
  const PixelArea p = face::BitmapPixels(target_);
  if (X < 0 || Y < 0 || X >= p.width || Y >= p.height) return clBlack;
  return p.Colour(p.bits[Y * p.stride + X]);
}
