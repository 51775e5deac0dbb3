// Bitmaps on the Windows face: a 32-bit DIB section, in whose memory the shared
// canvas (canvas.cpp) draws; GDI draws the text boxes it copies.
#include "graphics.h"

#include <algorithm>

#include "face.h"
#include "face_contract.h"
#include "graphics_impl.h"
#include "win32.h"

namespace {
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

}  // namespace

// The bitmap's pixels: the DIB's 0x00RRGGBB.
PixelArea face::BitmapPixels(TBitmap* b) {
  TBitmap::Impl* impl = FaceAccess::Impl(b);
  return {impl->bits, b->Width(), b->Height(), b->Width(), 16, 0, 0};
}

// A text's box as GDI draws the text (opaque, on the brush's colour), drawn
// once in a DIB of its own: its extent by the font's height.
TextBox face::DrawTextBox(const TFont& font, const std::string& text, TColor background) {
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

TBitmap::Impl* face::NewBitmap(int width, int height) {
  auto* impl = new TBitmap::Impl;
  impl->dc = CreateCompatibleDC(nullptr);
  impl->bitmap = MakeDib(impl->dc, width, height, &impl->bits);
  impl->old = SelectObject(impl->dc, impl->bitmap);
  std::fill(impl->bits, impl->bits + std::size_t(std::max(width, 1)) * std::max(height, 1), 0xFFFFFFu);
  return impl;
}

void face::FreeBitmap(TBitmap::Impl* impl) {
  SelectObject(impl->dc, impl->old);
  DeleteObject(impl->bitmap);
  DeleteDC(impl->dc);
  delete impl;
}
