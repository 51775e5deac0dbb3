// Qt side of the bitmap, shared by the layer's own files (and by tests that read pixels).
#pragma once

#include <QImage>

#include "graphics.h"

struct TBitmap::Impl {
  QImage image;          // Format_RGB32, never resized and never shared (it is written through `bits`)
  qsizetype stride = 0;  // in pixels
  std::uint32_t* bits = nullptr;
};

// 0x00BBGGRR to Qt's 0xAARRGGBB; a system colour as the player's display has it now.
inline QRgb ToQRgb(TColor c) {
  c = ColorToRGB(c);
  return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline TColor FromQRgb(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// Where a resource of the program, named as the game units name it, is in Qt's resources.
QString ResourcePath(const std::string& resource);

// The Qt font that stands for a layer font on screen and on bitmaps.
class QFont;
QFont ToQFont(const TFont& font);
