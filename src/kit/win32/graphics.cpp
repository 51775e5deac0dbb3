// Bitmaps and their canvas on the Windows face: a 32-bit DIB section drawn by GDI.
#include "graphics.h"

#include <algorithm>
#include <cmath>

#include "face.h"
#include "face_contract.h"
#include "graphics_impl.h"

TBitmap::TBitmap(int Width, int Height) : impl_(std::make_unique<Impl>()), canvas_(this) {
  impl_->width = std::max(Width, 0);
  impl_->height = std::max(Height, 0);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = std::max(impl_->width, 1);
  info.bmiHeader.biHeight = -std::max(impl_->height, 1);  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  impl_->dc = CreateCompatibleDC(nullptr);
  impl_->bitmap = CreateDIBSection(impl_->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  impl_->bits = static_cast<std::uint32_t*>(bits);
  impl_->old = SelectObject(impl_->dc, impl_->bitmap);
  std::fill(impl_->bits, impl_->bits + std::size_t(std::max(impl_->width, 1)) * std::max(impl_->height, 1), 0xFFFFFFu);
}

TBitmap::~TBitmap() {
  SelectObject(impl_->dc, impl_->old);
  if (impl_->font) DeleteObject(impl_->font);
  DeleteObject(impl_->bitmap);
  DeleteDC(impl_->dc);
}
int TBitmap::Width() const { return impl_->width; }
int TBitmap::Height() const { return impl_->height; }

namespace {
// Selects the canvas's pen, brush and font into the bitmap's device context.
struct Tools {
  Tools(TBitmap* bitmap, const TCanvas& canvas) : dc(FaceAccess::Impl(bitmap)->dc) {
    pen = CreatePen(PS_SOLID, 1, ToColorRef(canvas.Pen.Color));
    brush = CreateSolidBrush(ToColorRef(canvas.Brush.Color));
    old_pen = SelectObject(dc, pen);
    old_brush = SelectObject(dc, brush);
  }
  ~Tools() {
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
    GdiFlush();  // the pixels are read directly afterwards
  }
  HDC dc;
  HGDIOBJ pen, brush, old_pen, old_brush;
};
}  // namespace

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) noexcept {
  Tools t(target_, *this);
  ::Rectangle(t.dc, X1, Y1, X2, Y2);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) noexcept {
  Tools t(target_, *this);
  ::Ellipse(t.dc, X1, Y1, X2, Y2);
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) noexcept {
  TBitmap::Impl* b = FaceAccess::Impl(target_);
  // The font is made anew only when it changed since the last text.
  if (!b->font || b->font_name != Font.Name || b->font_height != Font.Height || b->font_style != Font.Style) {
    if (b->font) DeleteObject(b->font);
    b->font = MakeFont(Font);
    b->font_name = Font.Name;
    b->font_height = Font.Height;
    b->font_style = Font.Style;
  }
  const HGDIOBJ old = SelectObject(b->dc, b->font);
  SetBkMode(b->dc, OPAQUE);
  SetBkColor(b->dc, ToColorRef(Brush.Color));
  SetTextColor(b->dc, ToColorRef(Font.Color));
  const std::wstring text = Wide(Text);
  ::TextOutW(b->dc, X, Y, text.c_str(), int(text.size()));
  SelectObject(b->dc, old);
  GdiFlush();
}

void TCanvas::SetPixel(int X, int Y, TColor Color) noexcept {
  TBitmap::Impl* b = FaceAccess::Impl(target_);
  if (X < 0 || Y < 0 || X >= b->width || Y >= b->height) return;
  // DIB pixels are 0x00RRGGBB; the layer's colours 0x00BBGGRR.
  b->bits[std::size_t(Y) * b->width + X] = ((Color & 0xFF) << 16) | (Color & 0xFF00) | ((Color >> 16) & 0xFF);
}

TColor TCanvas::Pixel(int X, int Y) const {
  const TBitmap::Impl* b = FaceAccess::Impl(target_);
  if (X < 0 || Y < 0 || X >= b->width || Y >= b->height) return clBlack;
  const std::uint32_t p = b->bits[std::size_t(Y) * b->width + X];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
