// Controls on the Windows face: every control is a child window, parked until it is placed.
#include "controls.h"

#include <algorithm>

#include "accessible.h"
#include "face.h"
#include "face_contract.h"
#include "win32.h"

const wchar_t* const kWidgetClass = L"KelmoraWidget";

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring out(std::size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(std::size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

HFONT FontFor(TControl* control) {
  if (FaceAccess::Impl(control)->font) return FaceAccess::Impl(control)->font;
  if (TForm* f = FormOf(control)) {
    if (!FaceAccess::Impl(f)->font) FaceAccess::Impl(f)->font = MakeFont(f->Font(), DpiOf(FaceAccess::Impl(f)->hwnd));
    return FaceAccess::Impl(f)->font;
  }
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

int DpiOf(HWND hwnd) {
  // The monitor's own where the platform tells it (per-monitor scaling), else the system's.
  using ForWindow = UINT(WINAPI*)(HWND);
  static const auto for_window =
      reinterpret_cast<ForWindow>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow"));
  if (for_window && hwnd)
    if (const UINT dpi = for_window(hwnd)) return int(dpi);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

HFONT MakeFont(const TFont& font, int dpi) {
  std::wstring face = Wide(font.Name);
  if (font.Name == kSansFace) face = L"MS Sans Serif";
  if (font.Name == kMonoFace) face = L"Courier New";
  // A negative height asks for the character height without internal leading; 0 for the default.
  return CreateFontW(-Scaled(font.Height, dpi), 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                     FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

namespace {
LRESULT CALLBACK WidgetProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* impl = static_cast<TControl::Impl*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
    if (impl) impl->hwnd = hwnd;
  }
  if (TControl::Impl* impl = ImplOf(hwnd)) {
    LRESULT result = 0;
    if (impl->Message(message, wparam, lparam, &result)) return result;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

HWND parking = nullptr;
}  // namespace

void RegisterClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // A double click arrives as its own message; a window that changes size is
  // painted anew whole, since its frame lines move with its edges.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WidgetProc;
  wc.hInstance = Instance();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(Instance(), L"MAINICON");
  wc.lpszClassName = kWidgetClass;
  RegisterClassExW(&wc);
  parking = CreateWindowExW(0, kWidgetClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
}

HWND ParkingWindow() {
  RegisterClasses();
  return parking;
}

TControl::Impl* ImplOf(HWND hwnd) {
  return hwnd ? reinterpret_cast<TControl::Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

TControl::Impl::~Impl() {
  if (hwnd) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
  }
  if (font) DeleteObject(font);
}

bool TControl::Impl::Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  switch (message) {
    case WM_COMMAND:
      // A child's notification goes to the child's control.
      if (lparam)
        if (TControl::Impl* child = ImplOf(reinterpret_cast<HWND>(lparam))) {
          child->Command(HIWORD(wparam));
          *result = 0;
          return true;
        }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, ToColorRef(clBtnFace));
      SetTextColor(dc, ToColorRef(clBtnText));
      *result = reinterpret_cast<LRESULT>(BrushOf(clBtnFace));
      return true;
    }
    case WM_GETOBJECT:
      return AnswerGetObject(hwnd, wparam, lparam, result);
    default:
      return false;
  }
}

// Placed by its edges, so that controls that meet in the layout meet at any scale.
void TControl::Impl::Place() {
  if (!hwnd) return;
  const int dpi = DpiOf(hwnd);
  const int left = Scaled(x, dpi), top = Scaled(y, dpi);
  SetWindowPos(hwnd, nullptr, left, top, Scaled(x + w, dpi) - left, Scaled(y + h, dpi) - top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CreateFor(TControl::Impl* impl, const wchar_t* window_class, DWORD style, DWORD ex_style) {
  // Siblings that overlap clip each other, so that the one on top shows whole.
  HWND hwnd = CreateWindowExW(ex_style, window_class, L"", WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
                              ParkingWindow(), nullptr, Instance(), impl);
  impl->hwnd = hwnd;
  // Standard controls do not see WM_NCCREATE's parameter: the Impl is set here for them.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
  return hwnd;
}

HWND ContainerOf(const TWinControl* control) {
  if (const auto* form = dynamic_cast<const TForm*>(control)) return FaceAccess::Impl(form)->client->hwnd;
  return FaceAccess::Impl(control)->hwnd;
}

// Bound once the control is made: the messages of the window's creation come before it.
void face::ControlMade(TControl* control) { FaceAccess::Impl(control)->control = control; }
void face::DeleteControl(TControl::Impl* control) { delete control; }

void face::MoveToParent(TControl* control) {
  TControl::Impl* impl = FaceAccess::Impl(control);
  ::SetParent(impl->hwnd, ContainerOf(control->Parent()));
  // Controls stack in the order they were placed, the latest on top, as on a
  // panel that paints its controls in that order.
  SetWindowPos(impl->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessageW(impl->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control)), FALSE);
  impl->Place();
  ShowWindow(impl->hwnd, control->Visible() ? SW_SHOWNA : SW_HIDE);
}

face::Bounds face::ControlBounds(const TControl* control) {
  const TControl::Impl* impl = FaceAccess::Impl(control);
  const POINT at = impl->Origin();
  return {int(at.x), int(at.y), impl->w, impl->h};
}

// A parked control stays hidden until it is placed.
void face::ShowControl(TControl* control, bool visible) {
  if (control->Parent()) ShowWindow(FaceAccess::Impl(control)->hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool face::HasFocus(const TWinControl* control) { return GetFocus() == FaceAccess::Impl(control)->hwnd; }
void face::Focus(TWinControl* control) { ::SetFocus(FaceAccess::Impl(control)->hwnd); }

void face::AreaSize(const TWinControl* control, int* width, int* height) {
  RECT area{};
  HWND container = ContainerOf(control);
  GetClientRect(container, &area);
  const int dpi = DpiOf(container);
  *width = UnscaledAt(area.right, dpi);
  *height = UnscaledAt(area.bottom, dpi);
}

void face::SetReaderName(TWinControl* control, const std::string& name) {
  TControl::Impl* impl = FaceAccess::Impl(control);
  std::wstring wide = Wide(name);
  if (wide == impl->reader_name) return;
  impl->reader_name = std::move(wide);
  AnnounceChange(impl->hwnd, false);
}

void face::PlaceControl(TControl* control, int left, int top, int width, int height) {
  TControl::Impl* impl = FaceAccess::Impl(control);
  impl->Keep(left, top, width, height);
  impl->Place();
}
