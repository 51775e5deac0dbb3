/*
 * Turns the kit's fonts into Qt fonts and gives bitmaps their pixel storage. A bitmap is written
 * directly through a pointer into its QImage, while text is drawn by QPainter into a temporary
 * image and copied out as a plain array of pixels.
 */
#include "graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "face.h"
#include "face_contract.h"
#include "graphics_impl.h"

QFont ToQFont(const TFont& font) {
  QFont f(QString::fromStdString(font.Name));
  f.setPixelSize(font.Height > 0 ? font.Height : kDefaultFontHeight);
  f.setBold((font.Style & fsBold) != 0);
  f.setKerning(false);
  // Crisp, two-colour glyphs: a pixel is either the text's colour or the box's.
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

TBitmap::Impl* face::NewBitmap(int width, int height) {
  auto* impl = new TBitmap::Impl;
  impl->image = QImage(width, height, QImage::Format_RGB32);
  impl->image.fill(ToQRgb(clWhite));
  impl->stride = impl->image.bytesPerLine() / 4;
  // The pointer is kept for the bitmap's whole life, so the image must not be reassigned or
  // shared: a detach would move the pixels and leave `bits` behind.
  impl->bits = reinterpret_cast<std::uint32_t*>(impl->image.bits());
  return impl;
}
void face::FreeBitmap(TBitmap::Impl* impl) { delete impl; }

// The bitmap's pixels: QRgb values, 0xAARRGGBB, opaque.
PixelArea face::BitmapPixels(TBitmap* b) {
  TBitmap::Impl* impl = FaceAccess::Impl(b);
  return {impl->bits, b->Width(), b->Height(), impl->stride, 16, 0, 0xFF000000u};
}

// A text box drawn by Qt in two colours (no blended edges), as QRgb values.
TextBox face::DrawTextBox(const TFont& font, const std::string& text, TColor bg) {
  const QFont qf = ToQFont(font);
  const QFontMetrics fm(qf);
  const QString s = QString::fromStdString(text);
  QImage image(std::max(fm.horizontalAdvance(s), 0), std::max(fm.height(), 0), QImage::Format_RGB32);
  TextBox box;
  // Empty text has no width, which makes a null image; the box is returned without pixels.
  if (image.isNull()) return box;
  image.fill(ToQRgb(bg));
  {
    // The inner block ends the painter before the pixels are read.
    QPainter p(&image);
    p.setFont(qf);
    p.setPen(QColor(ToQRgb(font.Color)));
    p.drawText(0, fm.ascent(), s);
  }
  box.w = image.width();
  box.h = image.height();
  box.pixels.resize(std::size_t(box.w) * box.h);
  // Rows are packed without gaps: in a box 5 wide, row 2 starts at index 10.
  for (int y = 0; y < box.h; ++y)
    std::memcpy(&box.pixels[std::size_t(y) * box.w], image.constScanLine(y), std::size_t(box.w) * sizeof(QRgb));
  return box;
}
