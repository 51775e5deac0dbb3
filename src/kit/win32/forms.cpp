// Forms on the Windows face: top-level windows of the layer's class (with CS_DBLCLKS),
// their menu bar, and a client-area child that keeps the last board copy and takes the presses.
#include "forms.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <tuple>
#include <vector>

#include "events.h"
#include "face.h"
#include "face_contract.h"
#include "graphics_impl.h"
#include "menus.h"
#include "stdctrls.h"
#include "win32.h"

namespace {
HWND first_form = nullptr;  // the main window: the owner of every other form
// Posted to a form moved from outside before its own request was answered, to ask again.
constexpr UINT kResendMessage = WM_APP + 1;
// Posted to a form whose handler asked for a new frame: it is sent when the handler is done.
constexpr UINT kSendGeometryMessage = WM_APP + 2;
// A late window manager's reports: how many places the window stood at before
// a request are remembered, how many times a request is sent again at most, and
// for how long after it a report of an earlier place is taken as late.
constexpr std::size_t kEarlierPlaces = 4;
constexpr int kMostResends = 5;
constexpr DWORD kLateReportMs = 3000;

// The client area: background, the last board copy, and the mouse presses.
struct ClientImpl : TControl::Impl {
  TForm* form = nullptr;
  HDC kept_dc = nullptr;
  HBITMAP kept = nullptr;
  HGDIOBJ kept_old = nullptr;
  int kept_w = 0, kept_h = 0, at_x = 0, at_y = 0;
  bool has_copy = false;

  ~ClientImpl() override {
    if (kept_dc) {
      SelectObject(kept_dc, kept_old);
      DeleteObject(kept);
      DeleteDC(kept_dc);
    }
  }

  void Press(TMouseButton button, WPARAM keys, LPARAM lparam, TShiftState extra) {
    TShiftState shift = extra;
    if (keys & MK_SHIFT) shift |= ssShift;
    if (keys & MK_CONTROL) shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    if (keys & MK_LBUTTON) shift |= ssLeft;
    if (keys & MK_RBUTTON) shift |= ssRight;
    if (keys & MK_MBUTTON) shift |= ssMiddle;
    const int dpi = DpiOf(hwnd);
    const int x = UnscaledAt(GET_X_LPARAM(lparam), dpi), y = UnscaledAt(GET_Y_LPARAM(lparam), dpi);
    input::Pressed(form, button, shift, x, y);
  }

  bool Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    *result = 0;
    switch (message) {
      case WM_ERASEBKGND:
        *result = 1;  // all of it is painted below
        return true;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        const HBRUSH background = CreateSolidBrush(ToColorRef(form->Color()));
        FillRect(dc, &ps.rcPaint, background);
        DeleteObject(background);
        if (has_copy && kept_dc) {
          // Each pixel of the board a whole number of screen pixels or the next: sharp at any scale.
          const int dpi = DpiOf(hwnd), left = Scaled(at_x, dpi), top = Scaled(at_y, dpi);
          SetStretchBltMode(dc, COLORONCOLOR);
          StretchBlt(dc, left, top, Scaled(at_x + kept_w, dpi) - left, Scaled(at_y + kept_h, dpi) - top, kept_dc, 0, 0,
                     kept_w, kept_h, SRCCOPY);
        }
        EndPaint(hwnd, &ps);
        return true;
      }
      case WM_LBUTTONDOWN:
        Press(mbLeft, wparam, lparam, 0);
        return true;
      case WM_RBUTTONDOWN:
        Press(mbRight, wparam, lparam, 0);
        return true;
      case WM_MBUTTONDOWN:
        Press(mbMiddle, wparam, lparam, 0);
        return true;
      // The second press of a double click arrives as a message of its own; it
      // is still a press, marked as the second of a pair.
      case WM_LBUTTONDBLCLK:
        Press(mbLeft, wparam, lparam, ssDouble);
        return true;
      case WM_RBUTTONDBLCLK:
        Press(mbRight, wparam, lparam, ssDouble);
        return true;
      case WM_MBUTTONDBLCLK:
        Press(mbMiddle, wparam, lparam, ssDouble);
        return true;
      default:
        return TControl::Impl::Message(message, wparam, lparam, result);
    }
  }
};

DWORD StyleOf(TBorderStyle style) {
  return style == bsSingle ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN
                           : WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
}
DWORD ExStyleOf(TBorderStyle style) { return WS_EX_CONTROLPARENT | (style == bsDialog ? WS_EX_DLGMODALFRAME : 0); }
}  // namespace

int face::ScreenWidth() { return UnscaledAt(GetSystemMetrics(SM_CXSCREEN), DpiOf(first_form)); }
int face::ScreenHeight() { return UnscaledAt(GetSystemMetrics(SM_CYSCREEN), DpiOf(first_form)); }

// The window's place and size: the program's own, held against the window system's.
bool TForm::Impl::GeometryMessage(UINT message, LPARAM lparam) {
  switch (message) {
    case WM_GETMINMAXINFO: {
      // A captioned window is kept at least as wide as its caption's buttons need,
      // more so at high pixel densities, and no larger than the screen and its
      // frame: the program's own sizes hold instead, a board taller than the
      // screen included.
      MINMAXINFO* limits = reinterpret_cast<MINMAXINFO*>(lparam);
      limits->ptMinTrackSize = {0, 0};
      limits->ptMaxTrackSize = {std::max<LONG>(limits->ptMaxTrackSize.x, outer_w),
                                std::max<LONG>(limits->ptMaxTrackSize.y, outer_h)};
      return true;
    }
    case kResendMessage:
      Resend();
      return true;
    case kSendGeometryMessage:
      SendGeometry();
      return true;
    default:
      return false;
  }
}

bool TForm::Impl::Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  *result = 0;
  if (GeometryMessage(message, lparam)) return true;
  if (ScrollMessage(message, wparam)) return true;
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) {
        input::Activated(form());
        if (last_focus && IsWindow(last_focus)) ::SetFocus(last_focus);
        return true;
      }
      if (HWND f = GetFocus(); f && IsChild(hwnd, f)) last_focus = f;
      return false;
    case WM_ENTERMENULOOP:
      in_menu = true;
      return false;
    case WM_EXITMENULOOP:
      in_menu = false;
      return false;
    case WM_CLOSE:
      if (in_menu) {
        // A close from outside while a menu is open: the menu's own loop would
        // swallow the end of the program, so the menu closes first and the
        // close is taken again once it has.
        EndMenu();
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return true;
      }
      if (input::CloseRequested(form())) face::HideForm(form());
      return true;
    case WM_COMMAND:
      if (lparam == 0 && HIWORD(wparam) == 0)
        if (TMenuItem* item = MenuItemOf(LOWORD(wparam))) {
          input::Chosen(item);
          return true;
        }
      return TControl::Impl::Message(message, wparam, lparam, result);
    case WM_DESTROY:
      if (hwnd == first_form) first_form = nullptr;
      return false;
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale: the fonts are made again at it, every
      // control is placed at it, and the window takes the size of its client area there.
      if (font) DeleteObject(font);
      font = nullptr;
      std::function<void(const TWinControl*)> rescale = [&](const TWinControl* parent) {
        for (TControl* c : parent->Controls()) {
          TControl::Impl* impl = FaceAccess::Impl(c);
          impl->Rescaled();
          SendMessageW(impl->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(c)), FALSE);
          impl->Place();
          if (auto* wc = dynamic_cast<const TWinControl*>(c)) rescale(wc);
        }
      };
      rescale(form());
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      outer_x = suggested->left;
      outer_y = suggested->top;
      move_pending = true;
      ApplySize();
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return true;
    }
    case WM_SYSCOLORCHANGE:
      // The player's scheme changed: every control is drawn again in it.
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
      return false;
    case WM_WINDOWPOSCHANGED: {
      const UINT flags = reinterpret_cast<const WINDOWPOS*>(lparam)->flags;
      if (!applying_size && (flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) MovedFromOutside();
      return false;
    }
    default:
      return TControl::Impl::Message(message, wparam, lparam, result);
  }
}

TForm* FormOfWindow(HWND hwnd) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  TControl::Impl* impl = ImplOf(root);
  return impl ? dynamic_cast<TForm*>(impl->control) : nullptr;
}

// Enter presses the focused push button, or else the default button; Escape the
// cancel button; Tab moves through the tab order. Taken before any control sees the key.
bool DialogKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  TForm* form = FormOfWindow(msg.hwnd);
  if (!form) return false;
  TControl::Impl* target = ImplOf(GetFocus());
  TControl* focused = target ? target->control : nullptr;
  if (msg.wParam == VK_RETURN) return input::KeyPressed(form, input::DialogKey::Enter, focused);
  if (msg.wParam == VK_ESCAPE) return input::KeyPressed(form, input::DialogKey::Escape, focused);
  if (msg.wParam == VK_TAB) {
    const bool back = GetKeyState(VK_SHIFT) < 0;
    if (HWND next = GetNextDlgTabItem(FaceAccess::Impl(form)->hwnd, GetFocus(), back)) {
      SetFocus(next);
      // A box reached by the keyboard offers its whole text for replacing.
      SendMessageW(next, EM_SETSEL, 0, -1);
    }
    return true;
  }
  return false;
}

TControl::Impl* face::NewForm() { return new TForm::Impl; }

void face::MakeFormWindow(TForm* form) {
  RegisterClasses();
  TForm::Impl* impl = FaceAccess::Impl(form);
  HWND hwnd = CreateWindowExW(ExStyleOf(bsSingle), kWidgetClass, L"", StyleOf(bsSingle), CW_USEDEFAULT, CW_USEDEFAULT,
                              100, 100, first_form, nullptr, Instance(), impl);
  impl->hwnd = hwnd;
  if (!first_form) first_form = hwnd;
  auto* client = new ClientImpl;
  client->form = form;
  client->control = nullptr;
  CreateWindowExW(WS_EX_CONTROLPARENT, kWidgetClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, hwnd,
                  nullptr, Instance(), client);
  impl->client = client;
  face::SetFormIcon(form, "");  // every window carries the program's icon, dialogs too
}

void face::DeleteFormWindow(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  // The window is destroyed after this form's part of it is gone: the next form
  // made must not take it for its owner.
  if (impl->hwnd == first_form) first_form = nullptr;
  // The menu bar is the menu component's to destroy, not the window's.
  ::SetMenu(impl->hwnd, nullptr);
  delete impl->client;  // its window goes with it
  impl->client = nullptr;
}

TForm::Impl* TForm::impl() const { return static_cast<Impl*>(TControl::impl()); }

void face::ShowFormCaption(TForm* form) { SetWindowTextW(FaceAccess::Impl(form)->hwnd, Wide(form->Caption()).c_str()); }

void face::FormClientSize(const TForm* form, int* width, int* height) {
  const TForm::Impl* impl = FaceAccess::Impl(form);
  if (impl->geometry_pending) {
    *width = impl->client_w;
    *height = impl->client_h;
    return;
  }
  RECT r{};
  GetClientRect(impl->scrolls ? impl->client->hwnd : impl->hwnd, &r);
  const int dpi = DpiOf(impl->hwnd);
  *width = UnscaledAt(r.right, dpi);
  *height = UnscaledAt(r.bottom, dpi);
}

void face::SizeForm(TForm* form, int width, int height) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  impl->client_w = width;
  impl->client_h = height;
  impl->ApplySize();
}

// A menu bar that wraps onto more rows in a narrow window is measured (as the
// frame would be laid out at that size) and made up for.
void TForm::Impl::ApplySize() {
  const int dpi = DpiOf(hwnd);
  const int device_w = Scaled(client_w, dpi), device_h = Scaled(client_h, dpi);
  // The outer size that holds the whole client area, with the scroll bars the style has now.
  auto outer_for = [&](int* ow, int* oh) {
    RECT r{0, 0, device_w, device_h};
    AdjustWindowRectEx(&r, DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE)), form()->Menu() != nullptr,
                       DWORD(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    int w = r.right - r.left, h = r.bottom - r.top;
    for (int i = 0; i < 3; ++i) {
      RECT c{0, 0, w, h};
      SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&c));
      if (c.right - c.left == device_w && c.bottom - c.top == device_h) break;
      w += device_w - (c.right - c.left);
      h += device_h - (c.bottom - c.top);
    }
    *ow = w;
    *oh = h;
  };
  auto set_bars = [&](bool down, bool across) {
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    const LONG_PTR want =
        (style & ~LONG_PTR(WS_VSCROLL | WS_HSCROLL)) | (down ? WS_VSCROLL : 0) | (across ? WS_HSCROLL : 0);
    if (want == style) return;
    SetWindowLongPtrW(hwnd, GWL_STYLE, want);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  };
  set_bars(false, false);
  int w = 0, h = 0;
  outer_for(&w, &h);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const int room_w = monitor.rcWork.right - monitor.rcWork.left, room_h = monitor.rcWork.bottom - monitor.rcWork.top;
  bool down = h > room_h, across = w > room_w;
  if (down || across) {
    across = across || w + GetSystemMetrics(SM_CXVSCROLL) > room_w;
    down = down || h + GetSystemMetrics(SM_CYHSCROLL) > room_h;
    set_bars(down, across);
    outer_for(&w, &h);
    w = std::min(w, room_w);
    h = std::min(h, room_h);
  }
  scrolls = down || across;
  if (!scrolls) scroll_x = scroll_y = 0;
  outer_w = w;
  outer_h = h;
  SetWindowPos(client->hwnd, nullptr, -scroll_x, -scroll_y, device_w, device_h, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowScrollRanges();
  ScheduleGeometry();
}

// The bars' ranges are the whole client area, their pages what the window shows of it.
void TForm::Impl::ShowScrollRanges() {
  if (!scrolls) return;
  RECT shown{}, whole{};
  GetClientRect(hwnd, &shown);
  GetClientRect(client->hwnd, &whole);
  for (const auto& [bar, size, page] :
       {std::tuple{SB_HORZ, whole.right, shown.right}, {SB_VERT, whole.bottom, shown.bottom}}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = int(size) - 1;
    info.nPage = UINT(std::max<LONG>(page, 0));
    SetScrollInfo(hwnd, bar, &info, TRUE);
  }
  ScrollTo(scroll_x, scroll_y);  // kept within the new ranges
}

void TForm::Impl::ScrollTo(int x, int y) {
  RECT shown{}, whole{};
  GetClientRect(hwnd, &shown);
  GetClientRect(client->hwnd, &whole);
  x = std::clamp(x, 0, int(std::max<LONG>(whole.right - shown.right, 0)));
  y = std::clamp(y, 0, int(std::max<LONG>(whole.bottom - shown.bottom, 0)));
  if (!scrolls) x = y = 0;
  if (x == scroll_x && y == scroll_y) return;
  scroll_x = x;
  scroll_y = y;
  SetScrollPos(hwnd, SB_HORZ, x, TRUE);
  SetScrollPos(hwnd, SB_VERT, y, TRUE);
  SetWindowPos(client->hwnd, nullptr, -x, -y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The scroll bars, and the wheel over the window: a line is a cell of the start settings.
bool TForm::Impl::ScrollMessage(UINT message, WPARAM wparam) {
  if (!scrolls) return false;
  const int line = Scaled(20, DpiOf(hwnd));
  RECT shown{};
  GetClientRect(hwnd, &shown);
  auto moved = [&](int bar, int at, int page) {
    switch (LOWORD(wparam)) {
      case SB_LINEUP:
        return at - line;
      case SB_LINEDOWN:
        return at + line;
      case SB_PAGEUP:
        return at - page;
      case SB_PAGEDOWN:
        return at + page;
      case SB_TOP:
        return 0;
      case SB_BOTTOM:
        return INT_MAX / 2;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(hwnd, bar, &info);
        return info.nTrackPos;
      }
      default:
        return at;
    }
  };
  switch (message) {
    case WM_VSCROLL:
      ScrollTo(scroll_x, moved(SB_VERT, scroll_y, shown.bottom));
      return true;
    case WM_HSCROLL:
      ScrollTo(moved(SB_HORZ, scroll_x, shown.right), scroll_y);
      return true;
    case WM_MOUSEWHEEL:
      ScrollTo(scroll_x, scroll_y - GET_WHEEL_DELTA_WPARAM(wparam) * 3 * line / WHEEL_DELTA);
      return true;
    case WM_SIZE:
      ShowScrollRanges();
      return false;
    default:
      return false;
  }
}

// Each request to the window's size or place may be answered by a window manager
// later, and an answer to an earlier one that comes after a later request undoes it:
// so a handler's changes go out as one request, when the handler is done.
void TForm::Impl::ScheduleGeometry() {
  if (geometry_pending) return;
  geometry_pending = true;
  PostMessageW(hwnd, kSendGeometryMessage, 0, 0);
}

// The outer frame's corner: the one asked for while it is still to be sent.
POINT TForm::Impl::Origin() const {
  const int dpi = DpiOf(hwnd);
  if (geometry_pending && move_pending) return {UnscaledAt(outer_x, dpi), UnscaledAt(outer_y, dpi)};
  RECT r{};
  GetWindowRect(hwnd, &r);
  return {UnscaledAt(r.left, dpi), UnscaledAt(r.top, dpi)};
}

void TForm::Impl::SendGeometry() {
  if (!geometry_pending) return;
  geometry_pending = false;
  RECT before{};
  GetWindowRect(hwnd, &before);
  if (!move_pending) {
    outer_x = before.left;
    outer_y = before.top;
  }
  move_pending = false;
  if (earlier.size() == kEarlierPlaces) earlier.erase(earlier.begin());
  earlier.push_back(before);
  resent = 0;
  Resend();
}

void TForm::Impl::Resend() {
  applying_size = true;
  SetWindowPos(hwnd, nullptr, outer_x, outer_y, outer_w, outer_h, SWP_NOZORDER | SWP_NOACTIVATE);
  applying_size = false;
  sent_at = GetTickCount();
}

// Where a window manager of the host answers requests late (Wine on an X server), a
// report of where the window stood before a request may come after it: that is put
// back. Any other move from outside, or one seconds later, is the player's and stays.
// The player never resizes the window, though: a size other than the one asked for
// (a manager that fitted a board taller than the screen into it, and said so late)
// is put back at once, where the window now stands.
void TForm::Impl::MovedFromOutside() {
  if (!sent_at || IsIconic(hwnd)) return;
  RECT now{};
  GetWindowRect(hwnd, &now);
  const bool resized = now.right - now.left != outer_w || now.bottom - now.top != outer_h;
  const bool stale = std::any_of(earlier.begin(), earlier.end(), [&](const RECT& r) { return EqualRect(&r, &now); });
  if (resent >= kMostResends) {
    earlier.clear();
    return;
  }
  if (stale && GetTickCount() - sent_at <= kLateReportMs) {
    ++resent;
    PostMessageW(hwnd, kResendMessage, 0, 0);
    return;
  }
  earlier.clear();
  if (!resized) return;
  outer_x = now.left;
  outer_y = now.top;
  ++resent;
  PostMessageW(hwnd, kResendMessage, 0, 0);
}

void face::FormOuterSize(const TForm* form, int* width, int* height) {
  const TForm::Impl* impl = FaceAccess::Impl(form);
  const int dpi = DpiOf(impl->hwnd);
  if (impl->geometry_pending) {
    *width = UnscaledAt(impl->outer_w, dpi);
    *height = UnscaledAt(impl->outer_h, dpi);
    return;
  }
  RECT r{};
  GetWindowRect(impl->hwnd, &r);
  *width = UnscaledAt(r.right - r.left, dpi);
  *height = UnscaledAt(r.bottom - r.top, dpi);
}

void face::SetFormBorder(TForm* form, TBorderStyle style) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  const bool visible = IsWindowVisible(impl->hwnd);
  SetWindowLongPtrW(impl->hwnd, GWL_STYLE, LONG_PTR(StyleOf(style) | (visible ? WS_VISIBLE : 0)));
  SetWindowLongPtrW(impl->hwnd, GWL_EXSTYLE, LONG_PTR(ExStyleOf(style)));
  SetWindowPos(impl->hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  impl->ApplySize();  // the new frame round the same client area
}

void face::ShowFormColor(TForm* form) { InvalidateRect(FaceAccess::Impl(form)->client->hwnd, nullptr, TRUE); }

void face::SetFormFont(TForm* form, const TFont& font) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  if (impl->font) DeleteObject(impl->font);
  impl->font = MakeFont(font, DpiOf(impl->hwnd));
}

// Every window carries the program's own icon, whatever the resource named.
void face::SetFormIcon(TForm* form, const std::string&) {
  const HICON big = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                  GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  const HICON small = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                    GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  SendMessageW(FaceAccess::Impl(form)->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(FaceAccess::Impl(form)->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void face::ShowFormMenu(TForm* form) {
  TMainMenu* menu = form->Menu();
  ::SetMenu(FaceAccess::Impl(form)->hwnd, menu ? FaceAccess::Impl(menu)->bar : nullptr);
  if (menu) FaceAccess::Impl(menu)->window = FaceAccess::Impl(form)->hwnd;
}

// By the outer size on the primary screen, truncated and raised to 0.
// Centred in the screen's own pixels, so that no rounding of the scale moves it off the middle.
void face::CenterForm(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  if (!impl->geometry_pending) {
    RECT r{};
    GetWindowRect(impl->hwnd, &r);
    impl->outer_w = r.right - r.left;
    impl->outer_h = r.bottom - r.top;
  }
  const int x = CentredAt(GetSystemMetrics(SM_CXSCREEN), impl->outer_w);
  const int y = CentredAt(GetSystemMetrics(SM_CYSCREEN), impl->outer_h);
  impl->outer_x = x;
  impl->outer_y = y;
  impl->move_pending = true;
  impl->ScheduleGeometry();
}

// The tab order is the windows' order.
void face::OrderForTab(TForm*, const std::vector<TWinControl*>& order) {
  for (std::size_t i = 1; i < order.size(); ++i)
    SetWindowPos(FaceAccess::Impl(order[i])->hwnd, FaceAccess::Impl(order[i - 1])->hwnd, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void face::KeepFocus(TForm* form, TWinControl* control) {
  FaceAccess::Impl(form)->last_focus = FaceAccess::Impl(control)->hwnd;
}

void face::ShowForm(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  impl->SendGeometry();
  ShowWindow(impl->hwnd, SW_SHOW);
  SetForegroundWindow(impl->hwnd);
  SetActiveWindow(impl->hwnd);
  if (impl->last_focus) ::SetFocus(impl->last_focus);
}

void face::HideForm(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  if (HWND f = GetFocus(); f && IsChild(impl->hwnd, f)) impl->last_focus = f;
  ShowWindow(impl->hwnd, SW_HIDE);
}

// The close box's message, which asks the program.
void face::CloseForm(TForm* form) { SendMessageW(FaceAccess::Impl(form)->hwnd, WM_CLOSE, 0, 0); }

// The platform's modal loop: the program's other windows disabled, messages run
// until the form has a modal result.
void face::BeginModal(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  std::vector<HWND>& disabled = impl->disabled;
  disabled.clear();
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM list) -> BOOL {
        if (IsWindowVisible(w) && IsWindowEnabled(w)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabled));
  std::erase(disabled, impl->hwnd);
  for (HWND w : disabled) EnableWindow(w, FALSE);
}

void face::EndModal(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  for (HWND w : impl->disabled) EnableWindow(w, TRUE);
  impl->disabled.clear();
}

void face::RunModalLoop(TForm* form) {
  MSG msg;
  while (form->ModalResult() == mrNone) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      PostQuitMessage(int(msg.wParam));  // the program is ending: the outer loop must see it too
      break;
    }
    if (DialogKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void face::WakeModalLoop(TForm* form) { PostMessageW(FaceAccess::Impl(form)->hwnd, WM_NULL, 0, 0); }

// Only the part the window can show is kept; the window shows it on every paint.
void face::KeepFormCopy(TForm* form, int X, int Y, int w, int h, const TBitmap* Bitmap, int SourceX, int SourceY) {
  auto* client = static_cast<ClientImpl*>(FaceAccess::Impl(form)->client);
  if (!client->kept_dc || client->kept_w != w || client->kept_h != h) {
    if (client->kept_dc) {
      SelectObject(client->kept_dc, client->kept_old);
      DeleteObject(client->kept);
      DeleteDC(client->kept_dc);
    }
    HDC screen = GetDC(nullptr);
    client->kept_dc = CreateCompatibleDC(screen);
    client->kept = CreateCompatibleBitmap(screen, std::max(w, 1), std::max(h, 1));
    ReleaseDC(nullptr, screen);
    client->kept_old = SelectObject(client->kept_dc, client->kept);
    client->kept_w = w;
    client->kept_h = h;
  }
  BitBlt(client->kept_dc, 0, 0, w, h, FaceAccess::Impl(Bitmap)->dc, SourceX, SourceY, SRCCOPY);
  client->at_x = X;
  client->at_y = Y;
  client->has_copy = true;
  InvalidateRect(client->hwnd, nullptr, FALSE);
}
