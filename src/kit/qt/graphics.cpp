#include "graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "face_contract.h"
#include "graphics_impl.h"
#include "pixel_rules.h"

namespace {
// The height a surface uses when a font's size is 0.
constexpr int kDefaultHeight = 11;
}  // namespace

QFont ToQFont(const TFont& font) {
  QFont f(QString::fromStdString(font.Name));
  f.setPixelSize(font.Height > 0 ? font.Height : kDefaultHeight);
  f.setBold((font.Style & fsBold) != 0);
  f.setKerning(false);
  // Crisp, two-colour glyphs: a pixel is either the text's colour or the box's.
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

TBitmap::TBitmap(int Width, int Height) : impl_(std::make_unique<Impl>()), canvas_(this) {
  impl_->image = QImage(std::max(Width, 0), std::max(Height, 0), QImage::Format_RGB32);
  impl_->image.fill(ToQRgb(clWhite));
  impl_->width = impl_->image.width();
  impl_->height = impl_->image.height();
  impl_->stride = impl_->image.bytesPerLine() / 4;
}
TBitmap::~TBitmap() = default;
int TBitmap::Width() const { return impl_->image.width(); }
int TBitmap::Height() const { return impl_->image.height(); }

namespace {

// The bitmap's pixels, for the shared pixel rules (QRgb values).
PixelArea Pixels(TBitmap* b) {
  TBitmap::Impl* impl = FaceAccess::Impl(b);
  return {reinterpret_cast<std::uint32_t*>(impl->image.bits()), impl->width, impl->height, impl->stride};
}

// Rendered text boxes, already composed on their background: painting a digit
// is then a plain copy of a few rows. Keyed by font, text and both colours.
struct TextKey {
  std::string face;
  int height;
  unsigned style;
  std::string text;
  TColor fg, bg;
};

QImage Render(const TextKey& key) {
  TFont font;
  font.Name = key.face;
  font.Height = key.height;
  font.Style = key.style;
  const QFont qf = ToQFont(font);
  const QFontMetrics fm(qf);
  const QString s = QString::fromStdString(key.text);
  QImage box(std::max(fm.horizontalAdvance(s), 0), std::max(fm.height(), 0), QImage::Format_RGB32);
  box.fill(ToQRgb(key.bg));
  if (!box.isNull()) {
    QPainter p(&box);
    p.setFont(qf);
    p.setPen(QColor(ToQRgb(key.fg)));
    p.drawText(0, fm.ascent(), s);
  }
  return box;
}

// A board repaints tens of thousands of digits a call, from a handful of
// distinct boxes: a small direct-mapped table of pointers into the store of
// rendered boxes answers nearly every lookup; a slot that two boxes share costs
// a lookup in the store, never a second rendering.
const QImage& RenderedText(const TFont& font, const std::string& text, TColor bg) {
  struct Entry {
    TextKey key;
    QImage box;
  };
  static std::map<std::tuple<std::string, int, unsigned, std::string, TColor, TColor>, Entry> store;
  static std::vector<const Entry*> table(4096, nullptr);
  std::size_t h = std::hash<std::string>{}(text);
  h = h * 31 + static_cast<std::size_t>(font.Height);
  h = h * 31 + font.Style;
  h = h * 1000003u + font.Color;
  h = h * 1000003u + bg;
  h ^= h >> 17;
  const Entry*& slot = table[h & (table.size() - 1)];
  if (slot && slot->key.height == font.Height && slot->key.fg == font.Color && slot->key.bg == bg &&
      slot->key.style == font.Style && slot->key.text == text && slot->key.face == font.Name)
    return slot->box;
  auto [it, fresh] = store.try_emplace({font.Name, font.Height, font.Style, text, font.Color, bg});
  if (fresh) {
    it->second.key = TextKey{font.Name, font.Height, font.Style, text, font.Color, bg};
    it->second.box = Render(it->second.key);
  }
  slot = &it->second;
  return slot->box;
}

}  // namespace

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  Pixels(target_).Rectangle(X1, Y1, X2, Y2, ToQRgb(Pen.Color), ToQRgb(Brush.Color));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  Pixels(target_).Ellipse(X1, Y1, X2, Y2, ToQRgb(Pen.Color), ToQRgb(Brush.Color));
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  const QImage& box = RenderedText(Font, Text, Brush.Color);
  Pixels(target_).Copy(X, Y, reinterpret_cast<const std::uint32_t*>(box.constBits()), box.width(), box.height(),
                       box.bytesPerLine() / 4);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) { Pixels(target_).Dot(X, Y, ToQRgb(Color)); }

TColor TCanvas::Pixel(int X, int Y) const {
  const QImage& image = FaceAccess::Impl(target_)->image;
  if (X < 0 || Y < 0 || X >= image.width() || Y >= image.height()) return clBlack;
  return FromQRgb(image.pixel(X, Y));
}
