// Colours, fonts, bitmaps and the drawing canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A colour holds red in its low byte, then green, then blue.
using TColor = std::uint32_t;

constexpr TColor RGB(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clOlive = RGB(128, 128, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clWhite = RGB(255, 255, 255);
// The system's colours name one of the player's display colours rather than a value:
// a window shows each as the platform has it when it is drawn (ColorToRGB), so a
// high-contrast or dark scheme reaches every control. With no scheme chosen they are
// their classic values. The numbers after the mark are the platform's usual indices.
constexpr TColor kSystemColour = 0x80000000u;
constexpr TColor clWindow = kSystemColour | 5;
constexpr TColor clWindowText = kSystemColour | 8;
// The button face: the background of every window and the flat face of controls.
constexpr TColor clBtnFace = kSystemColour | 15;
constexpr TColor clBtnShadow = kSystemColour | 16;
constexpr TColor clBtnText = kSystemColour | 18;
constexpr TColor clBtnHighlight = kSystemColour | 20;

constexpr bool IsSystemColour(TColor c) { return (c & kSystemColour) != 0; }

// A system colour's value in the classic scheme; any other colour is itself.
constexpr TColor ClassicColour(TColor c) {
  switch (c) {
    case clWindow:
    case clBtnHighlight:
      return clWhite;
    case clWindowText:
    case clBtnText:
      return clBlack;
    case clBtnFace:
      return RGB(240, 240, 240);
    case clBtnShadow:
      return clGray;
    default:
      return IsSystemColour(c) ? clBlack : c;
  }
}

// A colour as the player's display shows it now: a system colour is read from the
// platform, any other colour is itself.
TColor ColorToRGB(TColor c);

// Faces installed with the game's font package: the stand-ins for the classic
// proportional dialog face and the classic monospaced face.
inline constexpr const char* kSansFace = "Liberation Sans";
inline constexpr const char* kMonoFace = "Liberation Mono";

enum TFontStyle : unsigned { fsRegular = 0, fsBold = 1 };

// The height of every font not set otherwise, and of one whose height is 0.
inline constexpr int kDefaultFontHeight = 11;

// A font. Height is the character height in pixels without internal leading;
// 0 means the default height.
struct TFont {
  std::string Name = kSansFace;
  int Height = kDefaultFontHeight;
  unsigned Style = fsRegular;
  TColor Color = clWindowText;

  // Size in points at 96 pixels per inch, rounded to the nearest pixel.
  void SetSize(int points);
  int Size() const;
};

struct TBrush {
  TColor Color = clWhite;
};

// Always one pixel wide and solid.
struct TPen {
  TColor Color = clBlack;
};

class TBitmap;
class TImageList;

// Drawing state and operations on a bitmap. Brush, pen and font persist between
// calls; every operation is clipped to the bitmap. Drawing throws nothing, so a
// board's thousands of calls need no unwinding paths around them.
class TCanvas {
 public:
  explicit TCanvas(TBitmap* target) : target_(target) {}

  TBrush Brush;
  TPen Pen;
  TFont Font;

  // Pixels X1 <= x < X2, Y1 <= y < Y2: the outer ring in the pen colour, the rest
  // in the brush colour.
  void Rectangle(int X1, int Y1, int X2, int Y2) noexcept;
  // The ellipse inscribed in the same area: outline in the pen colour, inside in
  // the brush colour; the corners of the area stay untouched.
  void Ellipse(int X1, int Y1, int X2, int Y2) noexcept;
  // (X, Y) is the top-left corner of the text's box (its advance by the font's
  // full height), filled with the brush colour before the glyphs are drawn.
  void TextOut(int X, int Y, const std::string& Text) noexcept;
  void SetPixel(int X, int Y, TColor Color) noexcept;
  // A pixel of the bitmap; one outside it reads clBlack, and writing one there does nothing.
  TColor Pixel(int X, int Y) const;

 private:
  TBitmap* target_;
};

// An off-screen picture, 32 bits a pixel, white when created.
class TBitmap {
 public:
  TBitmap(int Width, int Height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  TCanvas* Canvas() { return &canvas_; }

  struct Impl;  // the face's pixels

 private:
  friend struct FaceAccess;
  Impl* impl() const { return impl_; }
  int width_, height_;  // never negative
  Impl* impl_;          // made and freed through the face
  TCanvas canvas_;
};
