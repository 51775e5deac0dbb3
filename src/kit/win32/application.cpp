// The application object on the Windows face: common controls, the message loop and the stop-icon message box.
#include "application.h"

#include <ole2.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "face.h"
#include "face_contract.h"
#include "message_fit.h"
#include "win32.h"
// After the platform's own header, which it needs.
#include <commctrl.h>

// The command line names no window system here: there is only the one.
void face::StartApplication(int, char**) {
  // The program scales its windows itself, per monitor, rather than have the
  // system stretch their pictures at a higher density: told before any window exists.
  using Awareness = BOOL(WINAPI*)(HANDLE);
  const auto per_monitor =
      reinterpret_cast<Awareness>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext"));
  if (!per_monitor || !per_monitor(reinterpret_cast<HANDLE>(-4)))  // per monitor, version 2
    SetProcessDPIAware();
  // Held for the whole run and let go by the system when the program ends, so
  // that the installer and the uninstaller can tell that the game is running.
  static const HANDLE running = CreateMutexW(nullptr, FALSE, KELMORA_RUNNING_MARK);
  (void)running;
  // A screen reader's requests for the controls come in through COM on this thread.
  OleInitialize(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterClasses();
}

// Every window has the program's icon: its window class carries it, so the
// application's icon is the shared default's nothing.
void face::RunMainLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (DialogKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void face::EndMainLoop() { PostQuitMessage(0); }

void face::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));  // left for the loop that ends on it
      return;
    }
    if (DialogKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

namespace {
// What Ctrl+C in the error box copies: its caption and its whole text, as typed.
std::wstring box_copy;

// Wine's message box copies nothing on Ctrl+C (Windows' own copies a framed text):
// the box's keys pass through this filter first, so both copy the same.
LRESULT CALLBACK BoxKeys(int code, WPARAM wparam, LPARAM lparam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lparam);
  if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == 'C' && GetKeyState(VK_CONTROL) < 0 &&
      OpenClipboard(msg->hwnd)) {
    EmptyClipboard();
    const std::size_t bytes = (box_copy.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      std::memcpy(GlobalLock(memory), box_copy.c_str(), bytes);
      GlobalUnlock(memory);
      SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
    return 1;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// A message longer than the screen holds is wrapped at half the screen's width
// and cut where the screen has no more room, measured in the message box's font.
std::wstring Fitted(const std::wstring& text) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // Narrower than the box's own limit, so that the box never wraps a line again.
  const int width = std::max(std::min(GetSystemMetrics(SM_CXSCREEN) / 2, 500) - 250, 100);
  const int lines = std::max(GetSystemMetrics(SM_CYSCREEN) / 3 / std::max(int(tm.tmHeight), 1), 1);
  const std::u16string fitted = FitMessage(
      std::u16string(text.begin(), text.end()),
      [&](char16_t c) {
        SIZE size{};
        const wchar_t w = wchar_t(c);
        GetTextExtentPoint32W(dc, &w, 1, &size);
        return int(size.cx);
      },
      width, lines);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return std::wstring(fitted.begin(), fitted.end());
}
}  // namespace

void face::ShowErrorBox(const std::string& text, const std::string& title) {
  // The platform's own box, with the stop icon: its text is shown as typed.
  HWND owner = GetActiveWindow();
  if (!owner && Application->MainForm()) owner = FaceAccess::Impl(Application->MainForm())->hwnd;
  const std::wstring wide = Wide(text), caption = Wide(title);
  box_copy = caption + L"\n" + wide;
  HHOOK hook = SetWindowsHookExW(WH_MSGFILTER, BoxKeys, nullptr, GetCurrentThreadId());
  MessageBoxW(owner, Fitted(wide).c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
  if (hook) UnhookWindowsHookEx(hook);
}

namespace {
// The player chose a scheme of their own: high contrast, or faces, text or windows
// far from the classic colours. The platform's default schemes stay within a few
// shades of them (a face of 240 or 245 grey, edges of 160 or 166), and under those
// the layout keeps its exact classic colours.
bool SchemeChosen() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
      (contrast.dwFlags & HCF_HIGHCONTRASTON))
    return true;
  constexpr int kNear = 16;
  for (TColor c : {clBtnFace, clBtnText, clWindowText, clWindow}) {
    const TColor now = GetSysColor(int(c & 0xFF)), classic = ClassicColour(c);
    for (int shift : {0, 8, 16})
      if (std::abs(int((now >> shift) & 0xFF) - int((classic >> shift) & 0xFF)) > kNear) return true;
  }
  return false;
}
}  // namespace

// The layer's system colours carry the platform's own indices.
TColor face::SystemColour(TColor colour) {
  return SchemeChosen() ? TColor(GetSysColor(int(colour & 0xFF))) : ClassicColour(colour);
}

HBRUSH BrushOf(TColor c) {
  if (IsSystemColour(c) && SchemeChosen()) return GetSysColorBrush(int(c & 0xFF));
  // A few colours are ever asked for: each one's brush is made once.
  static std::vector<std::pair<COLORREF, HBRUSH>> made;
  const COLORREF ref = ToColorRef(c);
  for (const auto& [colour, brush] : made)
    if (colour == ref) return brush;
  made.emplace_back(ref, CreateSolidBrush(ref));
  return made.back().second;
}
