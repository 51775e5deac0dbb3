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

// Direct access to the pixels of a bitmap with clipping.
struct Pixels {
  explicit Pixels(TBitmap* b)
      : w(FaceAccess::Impl(b)->width),
        h(FaceAccess::Impl(b)->height),
        stride(FaceAccess::Impl(b)->stride),
        bits(reinterpret_cast<QRgb*>(FaceAccess::Impl(b)->image.bits())) {}
  int w, h;
  qsizetype stride;
  QRgb* bits;

  void Span(int y, int x1, int x2, QRgb c) {  // x1 <= x < x2
    if (y < 0 || y >= h) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, w);
    if (x1 < x2) std::fill(bits + y * stride + x1, bits + y * stride + x2, c);
  }
  void Dot(int x, int y, QRgb c) {
    if (x >= 0 && x < w && y >= 0 && y < h) bits[y * stride + x] = c;
  }
};

// Which pixels of a w x h box belong to the inscribed ellipse: 0 outside,
// 1 inside, 2 on its one-pixel outline. Cached by size; boards use a handful.
const std::vector<unsigned char>& EllipseMask(int w, int h) {
  static std::map<std::pair<int, int>, std::vector<unsigned char>> cache;
  auto [it, fresh] = cache.try_emplace({w, h});
  if (!fresh) return it->second;
  std::vector<unsigned char>& mask = it->second;
  mask.assign(static_cast<std::size_t>(w) * h, 0);
  const double a = w / 2.0, b = h / 2.0;
  auto inside = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= w || j >= h) return false;
    const double u = (i + 0.5 - a) / a, v = (j + 0.5 - b) / b;
    return u * u + v * v <= 1.0;
  };
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (inside(i, j)) {
        const bool edge = !inside(i - 1, j) || !inside(i + 1, j) || !inside(i, j - 1) || !inside(i, j + 1);
        mask[static_cast<std::size_t>(j) * w + i] = edge ? 2 : 1;
      }
  return mask;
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
  if (X2 <= X1 || Y2 <= Y1) return;
  Pixels px(target_);
  const QRgb pen = ToQRgb(Pen.Color), brush = ToQRgb(Brush.Color);
  if (X1 >= 0 && Y1 >= 0 && X2 <= px.w && Y2 <= px.h) {
    // Wholly inside the bitmap, as every board cell is: no clipping per pixel.
    QRgb* row = px.bits + Y1 * px.stride;
    std::fill(row + X1, row + X2, pen);
    for (int y = Y1 + 1; y < Y2 - 1; ++y) {
      row += px.stride;
      row[X1] = pen;
      if (X2 - X1 > 2) std::fill(row + X1 + 1, row + X2 - 1, brush);
      row[X2 - 1] = pen;
    }
    if (Y2 - Y1 > 1) std::fill(px.bits + (Y2 - 1) * px.stride + X1, px.bits + (Y2 - 1) * px.stride + X2, pen);
    return;
  }
  const int top = std::max(Y1, 0), bottom = std::min(Y2, px.h);
  for (int y = top; y < bottom; ++y) {
    if (y == Y1 || y == Y2 - 1) {
      px.Span(y, X1, X2, pen);
    } else {
      px.Dot(X1, y, pen);
      px.Span(y, X1 + 1, X2 - 1, brush);
      px.Dot(X2 - 1, y, pen);
    }
  }
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  const int w = X2 - X1, h = Y2 - Y1;
  if (w <= 0 || h <= 0) return;
  const std::vector<unsigned char>& mask = EllipseMask(w, h);
  Pixels px(target_);
  const QRgb colours[3] = {0, ToQRgb(Brush.Color), ToQRgb(Pen.Color)};
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (const unsigned char m = mask[static_cast<std::size_t>(j) * w + i]) px.Dot(X1 + i, Y1 + j, colours[m]);
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  const QImage& box = RenderedText(Font, Text, Brush.Color);
  Pixels px(target_);
  const int x1 = std::max(X, 0), x2 = std::min(X + box.width(), px.w);
  if (x1 >= x2) return;
  const int y1 = std::max(Y, 0), y2 = std::min(Y + box.height(), px.h);
  for (int y = y1; y < y2; ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(box.constScanLine(y - Y)) + (x1 - X);
    std::memcpy(px.bits + y * px.stride + x1, src, static_cast<std::size_t>(x2 - x1) * sizeof(QRgb));
  }
}

void TCanvas::SetPixel(int X, int Y, TColor Color) { Pixels(target_).Dot(X, Y, ToQRgb(Color)); }

TColor TCanvas::Pixel(int X, int Y) const {
  const QImage& image = FaceAccess::Impl(target_)->image;
  if (X < 0 || Y < 0 || X >= image.width() || Y >= image.height()) return clBlack;
  return FromQRgb(image.pixel(X, Y));
}
