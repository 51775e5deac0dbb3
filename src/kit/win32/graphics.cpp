// Bitmaps and their canvas on the Windows face: a 32-bit DIB section, its shapes
// drawn in its memory by the layer's pixel rules, its text copied from boxes
// that GDI draws once for each font, text and colours.
#include "graphics.h"

#include <algorithm>
#include <cmath>

#include "face.h"
#include "face_contract.h"
#include "graphics_impl.h"
#include "pixel_rules.h"
#include "text_boxes.h"

namespace {
// DIB pixels are 0x00RRGGBB; the layer's colours 0x00BBGGRR.
constexpr std::uint32_t ToDib(TColor c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// The bitmap's pixels, for the shared pixel rules: the canvas draws shapes in
// the DIB's memory itself, as the other faces do, and leaves GDI the text.
PixelArea Pixels(TBitmap* b) {
  TBitmap::Impl* impl = FaceAccess::Impl(b);
  return {impl->bits, impl->width, impl->height, impl->width};
}

// A 32-bit DIB section of w by h, top-down, its pixels at *bits.
HBITMAP MakeDib(HDC dc, int w, int h, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = std::max(w, 1);
  info.bmiHeader.biHeight = -std::max(h, 1);  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* memory = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  *bits = static_cast<std::uint32_t*>(memory);
  return bitmap;
}

// A text's box as GDI draws the text (opaque, on the brush's colour), drawn
// once in a DIB of its own: its extent by the font's height.
TextBox Render(const TFont& font, const std::string& text, TColor background) {
  TextBox box;
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT made = MakeFont(font);
  const HGDIOBJ old_font = SelectObject(dc, made);
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
  std::uint32_t* bits = nullptr;
  if (size.cx > 0 && size.cy > 0) {
    if (HBITMAP dib = MakeDib(dc, size.cx, size.cy, &bits)) {
      const HGDIOBJ old_bitmap = SelectObject(dc, dib);
      SetBkMode(dc, OPAQUE);
      SetBkColor(dc, ToColorRef(background));
      SetTextColor(dc, ToColorRef(font.Color));
      ::TextOutW(dc, 0, 0, wide.c_str(), int(wide.size()));
      GdiFlush();  // the pixels are read directly
      box.w = size.cx;
      box.h = size.cy;
      box.pixels.assign(bits, bits + std::size_t(box.w) * box.h);
      SelectObject(dc, old_bitmap);
      DeleteObject(dib);
    }
  }
  SelectObject(dc, old_font);
  DeleteObject(made);
  DeleteDC(dc);
  return box;
}
}  // namespace

TBitmap::TBitmap(int Width, int Height) : impl_(std::make_unique<Impl>()), canvas_(this) {
  impl_->width = std::max(Width, 0);
  impl_->height = std::max(Height, 0);
  impl_->dc = CreateCompatibleDC(nullptr);
  impl_->bitmap = MakeDib(impl_->dc, impl_->width, impl_->height, &impl_->bits);
  impl_->old = SelectObject(impl_->dc, impl_->bitmap);
  std::fill(impl_->bits, impl_->bits + std::size_t(std::max(impl_->width, 1)) * std::max(impl_->height, 1), 0xFFFFFFu);
}

TBitmap::~TBitmap() {
  SelectObject(impl_->dc, impl_->old);
  DeleteObject(impl_->bitmap);
  DeleteDC(impl_->dc);
}
int TBitmap::Width() const { return impl_->width; }
int TBitmap::Height() const { return impl_->height; }

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) noexcept {
  Pixels(target_).Rectangle(X1, Y1, X2, Y2, ToDib(Pen.Color), ToDib(Brush.Color));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) noexcept {
  Pixels(target_).Ellipse(X1, Y1, X2, Y2, ToDib(Pen.Color), ToDib(Brush.Color));
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) noexcept {
  const TextBox& box = CachedTextBox(Font, Text, Brush.Color, Render);
  Pixels(target_).Copy(X, Y, box.pixels.data(), box.w, box.h, box.w);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) noexcept { Pixels(target_).Dot(X, Y, ToDib(Color)); }

TColor TCanvas::Pixel(int X, int Y) const {
  const TBitmap::Impl* b = FaceAccess::Impl(target_);
  if (X < 0 || Y < 0 || X >= b->width || Y >= b->height) return clBlack;
  const std::uint32_t p = b->bits[std::size_t(Y) * b->width + X];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
