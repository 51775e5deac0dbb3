// The test driver on the Windows face: mouse messages posted to the client area as
// the system posts a press, and the pixels read back from the window's device context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "accessible.h"
#include "application.h"
#include "driver.h"
#include "face_contract.h"
#include "graphics_impl.h"
#include "win32.h"

namespace driver {
namespace {

HWND ClientWindow(TForm* form) { return FaceAccess::Impl(form)->client->hwnd; }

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

void RunEventsFor(int ms) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(ms), QS_ALLINPUT);
  Drain();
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

// Through the system's input queue, as the pointer sends it: the system routes
// the press to the window under the point, and gives none to a disabled one.
void ClickOnScreen(TForm* form, Button button, Point at) {
  POINT p{at.x, at.y};
  ClientToScreen(ClientWindow(form), &p);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  DWORD down = MOUSEEVENTF_LEFTDOWN, up = MOUSEEVENTF_LEFTUP;
  if (button == Button::Right) down = MOUSEEVENTF_RIGHTDOWN, up = MOUSEEVENTF_RIGHTUP;
  if (button == Button::Middle) down = MOUSEEVENTF_MIDDLEDOWN, up = MOUSEEVENTF_MIDDLEUP;
  INPUT input[3] = {};
  for (INPUT& i : input) {
    i.type = INPUT_MOUSE;
    i.mi.dx = LONG((p.x * 65536 + w / 2) / w);
    i.mi.dy = LONG((p.y * 65536 + h / 2) / h);
  }
  input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input[1].mi.dwFlags = down | MOUSEEVENTF_ABSOLUTE;
  input[2].mi.dwFlags = up | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, input, sizeof(INPUT));
  Drain();
}

Shot Shown(TForm* form) {
  HWND client = ClientWindow(form);
  RedrawWindow(FaceAccess::Impl(form)->hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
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
  const std::uint32_t c =
      FaceAccess::Impl(bitmap)->bits[std::size_t(y) * std::size_t(bitmap->Width()) + std::size_t(x)];
  return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void MoveWindow(TForm* form, int x, int y) {
  SetWindowPos(FaceAccess::Impl(form)->hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Drain();
}

void Expose(TForm* form) {
  HWND window = FaceAccess::Impl(form)->hwnd;
  ShowWindow(window, SW_HIDE);
  Drain();
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  Drain();
}

namespace {
std::vector<std::function<void()>>& LaterSteps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}
void CALLBACK RunLater(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  std::vector<std::function<void()>> steps;
  steps.swap(LaterSteps());
  for (auto& step : steps) step();
}
}  // namespace

// A timer of no delay: its message comes when the loop that runs, a modal one too, looks for messages.
void Later(std::function<void()> steps) {
  LaterSteps().push_back(std::move(steps));
  SetTimer(nullptr, 0, 0, RunLater);
}

bool IsShown(TForm* form) { return IsWindowVisible(FaceAccess::Impl(form)->hwnd); }
bool IsActive(TForm* form) { return GetActiveWindow() == FaceAccess::Impl(form)->hwnd; }

bool ActivateAgain(TForm* form) {
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
  SetActiveWindow(other);
  const bool left = WaitFor([&] { return GetActiveWindow() == other; }, 1000);
  SetActiveWindow(FaceAccess::Impl(form)->hwnd);
  const bool back = WaitFor([&] { return IsActive(form); }, 1000);
  DestroyWindow(other);
  return left && back;
}

// The command the menu bar posts to its window when an item is chosen.
void Choose(TMenuItem* item) {
  TForm* form = FormOf(item);
  PostMessageW(FaceAccess::Impl(form)->hwnd, WM_COMMAND, MAKEWPARAM(FaceAccess::Impl(item)->id, 0), 0);
  Drain();
}

namespace {
UINT VirtualKey(Key key) {
  switch (key) {
    case Key::Left:
      return VK_LEFT;
    case Key::Right:
      return VK_RIGHT;
    case Key::Home:
      return VK_HOME;
    case Key::End:
      return VK_END;
    case Key::Backspace:
      return VK_BACK;
    case Key::Delete:
      return VK_DELETE;
    case Key::Return:
      return VK_RETURN;
    case Key::Escape:
      return VK_ESCAPE;
    case Key::Tab:
      return VK_TAB;
    case Key::A:
      return 'A';
    case Key::C:
      return 'C';
    case Key::V:
      return 'V';
    case Key::X:
      break;
  }
  return 'X';
}

// The modifier keys pressed or released at the keyboard, as the system's own
// input: the keyboard state a window reads is the one that input leaves.
void Hold(int modifiers, bool down) {
  std::vector<INPUT> inputs;
  for (auto [flag, vk] : {std::pair{kShift, VK_SHIFT}, std::pair{kCtrl, VK_CONTROL}})
    if (modifiers & flag) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = WORD(vk);
      input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
      inputs.push_back(input);
    }
  if (inputs.empty()) return;
  SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
  // The keys reach the program as messages of its queue, which leave the state behind.
  const bool held = WaitFor([&] {
    return std::all_of(inputs.begin(), inputs.end(),
                       [&](const INPUT& i) { return (GetKeyState(i.ki.wVk) < 0) == down; });
  });
  if (!held) ADD_FAILURE() << "the modifier keys never reached the program";
}
}  // namespace

// As the system posts a key to the window with the focus; the program's loop
// translates it into its character, as it does a key from the keyboard.
// The window with the keyboard focus; a deactivation from outside (the host's
// window manager) may take it away for a moment, until the window is active again.
HWND FocusTarget() {
  if (!WaitFor([] { return GetFocus() != nullptr; })) ADD_FAILURE() << "no window has the focus";
  return GetFocus();
}

void PressKey(Key key, int modifiers) {
  Hold(modifiers, true);
  const UINT vk = VirtualKey(key);
  const LPARAM scan = LPARAM(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  HWND target = FocusTarget();
  PostMessageW(target, WM_KEYDOWN, vk, scan | 1);
  PostMessageW(target, WM_KEYUP, vk, scan | 1 | (LPARAM(3) << 30));
  Drain();
  Hold(modifiers, false);
}

// Characters as an input method delivers them: one message per UTF-16 unit.
void Type(const std::string& text) {
  HWND target = FocusTarget();
  for (wchar_t unit : Wide(text)) PostMessageW(target, WM_CHAR, WPARAM(unit), 1);
  Drain();
}

// Through MSAA, as a reader in another program asks the window.
// A Windows reader reads a dialog's text itself.
std::optional<std::string> ReaderDescription(TForm*) { return std::nullopt; }

std::string ReaderName(TControl* control) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(FaceAccess::Impl(control)->hwnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))) ||
      !object)
    return {};
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string text;
  if (object->get_accName(self, &name) == S_OK && name) text = Narrow(name);
  SysFreeString(name);
  object->Release();
  return text;
}

void SetClipboard(const std::string& text) {
  const std::wstring wide = Wide(text);
  if (!OpenClipboard(nullptr)) return ADD_FAILURE() << "the clipboard is busy";
  EmptyClipboard();
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

std::string Clipboard() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return {};
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return Narrow(text);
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
