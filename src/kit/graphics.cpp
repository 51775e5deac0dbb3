// What every face's fonts and pictures do alike.
#include "graphics.h"

#include <algorithm>
#include <cmath>

#include "face.h"

// Points at the 96 pixels per inch the layout is made for.
void TFont::SetSize(int points) { Height = static_cast<int>(std::lround(points * 96.0 / 72.0)); }
int TFont::Size() const { return static_cast<int>(std::lround(Height * 72.0 / 96.0)); }

TColor ColorToRGB(TColor c) { return IsSystemColour(c) ? face::SystemColour(c) : c; }

// A negative size makes an empty bitmap.
TBitmap::TBitmap(int Width, int Height)
    : width_(std::max(Width, 0)),
      height_(std::max(Height, 0)),
      impl_(face::NewBitmap(width_, height_)),
      canvas_(this) {}

TBitmap::~TBitmap() { face::FreeBitmap(impl_); }
