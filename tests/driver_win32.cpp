// The test driver on the Windows face: mouse messages posted to the client area as
// the system posts a press, and the pixels read back from the window's device context.
#include <gtest/gtest.h>

#include "application.h"
#include "driver.h"
#include "face.h"
#include "graphics_impl.h"

namespace driver {
namespace {

HWND ClientWindow(TForm* form) { return form->impl()->client->hwnd; }

// Runs the posted messages as the program's own loop would, until none is left.
void Drain() { Application->ProcessMessages(); }

struct Messages {
  UINT down, up, dbl;
  WPARAM held;
};
Messages MessagesOf(Button b) {
  switch (b) {
    case Button::Left:
      return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
    case Button::Right:
      return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
    case Button::Middle:
      return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
    case Button::Back:
      break;
  }
  return {WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, MAKEWPARAM(MK_XBUTTON1, XBUTTON1)};
}

// As the system delivers a press: to the window under the point, in its own coordinates.
void Post(TForm* form, UINT message, WPARAM wparam, Point at) {
  HWND client = ClientWindow(form);
  POINT p{at.x, at.y};
  HWND target = ChildWindowFromPointEx(client, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
  if (!target) target = client;
  MapWindowPoints(client, target, &p, 1);
  PostMessageW(target, message, wparam, MAKELPARAM(p.x, p.y));
}
WPARAM Released(Button b) { return b == Button::Back ? MAKEWPARAM(0, XBUTTON1) : 0; }

}  // namespace

bool WaitFor(const std::function<bool()>& condition, int ms) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > DWORD(ms)) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Drain();
  }
  return true;
}

void Pump(int ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < DWORD(ms)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Drain();
  }
}

void Click(TForm* form, Button button, Point at) {
  const Messages m = MessagesOf(button);
  Post(form, m.down, m.held, at);
  Post(form, m.up, Released(button), at);
  Drain();
}
void DoubleClick(TForm* form, Button button, Point at) {
  const Messages m = MessagesOf(button);
  Post(form, m.down, m.held, at);
  Post(form, m.up, Released(button), at);
  Post(form, m.dbl, m.held, at);
  Post(form, m.up, Released(button), at);
  Drain();
}
void Release(TForm* form, Button button, Point at) {
  Post(form, MessagesOf(button).up, Released(button), at);
  Drain();
}
void Move(TForm* form, Point at) {
  Post(form, WM_MOUSEMOVE, 0, at);
  Drain();
}

Shot Shown(TForm* form) {
  HWND client = ClientWindow(form);
  RedrawWindow(form->impl()->hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT r{};
  GetClientRect(client, &r);
  Shot shot{r.right, r.bottom, {}};
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(client);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP copy = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, copy);
  // What the window and its controls painted, as the screen shows it.
  BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < r.right * r.bottom; ++i) {
    const std::uint32_t c = p[i];
    shot.pixels.push_back(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
  }
  SelectObject(memory, old);
  DeleteObject(copy);
  DeleteDC(memory);
  ReleaseDC(client, screen);
  return shot;
}

TColor PixelOf(TBitmap* bitmap, int x, int y) {
  GdiFlush();
  const std::uint32_t c = bitmap->impl()->bits[std::size_t(y) * std::size_t(bitmap->impl()->width) + std::size_t(x)];
  return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void MoveWindow(TForm* form, int x, int y) {
  SetWindowPos(form->impl()->hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Drain();
}

void Expose(TForm* form) {
  HWND window = form->impl()->hwnd;
  ShowWindow(window, SW_HIDE);
  Drain();
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  Drain();
}

namespace {
SIZE Measure(HFONT font, const std::string& text, TEXTMETRICW* metrics = nullptr) {
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
  if (metrics) GetTextMetricsW(dc, metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return size;
}
}  // namespace

int TextWidth(const TFont& font, const std::string& text) {
  HFONT f = MakeFont(font);
  const int width = Measure(f, text).cx;
  DeleteObject(f);
  return width;
}
int LineHeight(const TFont& font) {
  HFONT f = MakeFont(font);
  TEXTMETRICW metrics{};
  Measure(f, "", &metrics);
  DeleteObject(f);
  return metrics.tmHeight;
}
int TextWidthIn(TControl* control, const std::string& text) { return Measure(FontFor(control), text).cx; }

}  // namespace driver
