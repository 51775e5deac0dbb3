// Panel, bevel, image and timer on the Windows face.
#include "extctrls.h"

#include "face.h"
#include "face_contract.h"
#include "face_events.h"
#include "graphics_impl.h"
#include "win32.h"

namespace {

HBRUSH FaceBrush() { return BrushOf(clBtnFace); }

// A one-pixel frame: light on the top and left edges, dark on the others (or the other way for sunken).
void Frame(HDC dc, int w, int h, bool raised) {
  const HPEN light = CreatePen(PS_SOLID, 1, ToColorRef(clBtnHighlight));
  const HPEN dark = CreatePen(PS_SOLID, 1, ToColorRef(clBtnShadow));
  const HGDIOBJ old = SelectObject(dc, raised ? light : dark);
  MoveToEx(dc, 0, h - 1, nullptr);
  LineTo(dc, 0, 0);
  LineTo(dc, w - 1, 0);
  SelectObject(dc, raised ? dark : light);
  LineTo(dc, w - 1, h - 1);
  LineTo(dc, -1, h - 1);
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(dark);
}

struct FramedImpl : TControl::Impl {
  bool raised = true;
  bool Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    // A bevel is only its frame: its window is only the frame's line, so that the
    // form and the controls inside it show through.
    if (message == WM_SIZE && !raised) {
      const int cw = LOWORD(lparam), ch = HIWORD(lparam);
      HRGN ring = CreateRectRgn(0, 0, cw, ch);
      HRGN inside = CreateRectRgn(1, 1, cw - 1, ch - 1);
      CombineRgn(ring, ring, inside, RGN_DIFF);
      DeleteObject(inside);
      SetWindowRgn(hwnd, ring, TRUE);  // the window owns the region now
      return false;
    }
    if (message != WM_PAINT) return TControl::Impl::Message(message, wparam, lparam, result);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{};
    GetClientRect(hwnd, &r);
    if (raised) FillRect(dc, &r, FaceBrush());
    Frame(dc, r.right, r.bottom, raised);
    EndPaint(hwnd, &ps);
    *result = 0;
    return true;
  }
};

// Shows the picture; the bitmap is drawing surface only, as on the other faces
// (the board reaches the window through the form's canvas).
struct ImageImpl : TControl::Impl {
  HICON picture = nullptr;
  ~ImageImpl() override {
    if (picture) DestroyIcon(picture);
  }
  bool Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    if (message != WM_PAINT) return TControl::Impl::Message(message, wparam, lparam, result);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{};
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, FaceBrush());
    // An icon is always shown at its own size, stretched or not: its size in the layout.
    if (picture) {
      const int side = Scaled(64, DpiOf(hwnd));
      DrawIconEx(dc, 0, 0, picture, side, side, 0, nullptr, DI_NORMAL);
    }
    EndPaint(hwnd, &ps);
    *result = 0;
    return true;
  }
};

// A new Impl of type T on a new window that holds controls.
template <class T>
T* NewContainerWindow() {
  auto* impl = new T;
  CreateFor(impl, kWidgetClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
  return impl;
}

}  // namespace

TControl::Impl* face::NewPanel() { return NewContainerWindow<FramedImpl>(); }

TControl::Impl* face::NewBevel() {
  auto* impl = NewContainerWindow<FramedImpl>();
  impl->raised = false;
  return impl;
}

TControl::Impl* face::NewImage() { return NewContainerWindow<ImageImpl>(); }

// The program's pictures are its icon resource, at the size it is drawn at.
void face::ShowPicture(TImage* image, const std::string&) {
  auto* impl = static_cast<ImageImpl*>(FaceAccess::Impl(image));
  if (impl->picture) DestroyIcon(impl->picture);
  const int side = Scaled(64, DpiOf(impl->hwnd));
  impl->picture = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
  InvalidateRect(impl->hwnd, nullptr, FALSE);
}

struct TTimer::Impl {
  TTimer* timer = nullptr;
  UINT_PTR id = 0;
};

namespace {
ByNumber<TTimer, UINT_PTR> timers;
void CALLBACK TimerTick(HWND, UINT, UINT_PTR id, DWORD) {
  if (TTimer* timer = timers.Find(id)) input::Ticked(timer);
}
}  // namespace

TTimer::Impl* face::NewTimer(TTimer* timer) { return new TTimer::Impl{timer}; }

void face::StartTimer(TTimer::Impl* timer, int interval) {
  if (timer->id) return;
  timer->id = SetTimer(nullptr, 0, UINT(interval), TimerTick);
  timers.Add(timer->id, timer->timer);
}

void face::StopTimer(TTimer::Impl* timer) {
  if (!timer->id) return;
  KillTimer(nullptr, timer->id);
  timers.Remove(timer->id);
  timer->id = 0;
}

void face::DeleteTimer(TTimer::Impl* timer) {
  StopTimer(timer);
  delete timer;
}
