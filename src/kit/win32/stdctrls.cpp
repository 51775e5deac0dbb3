// Labels, edit boxes, push buttons and the speed button on the Windows face.
#include "stdctrls.h"

#include <windowsx.h>

#include <optional>
#include <vector>

#include "accessible.h"
#include "face.h"
#include "face_contract.h"
#include "face_events.h"
#include "win32.h"

namespace {

// A label: its text in its font and colour on the button face, left and top aligned.
struct LabelImpl : TControl::Impl {
  std::wstring text;
  TColor colour = clWindowText;
  std::optional<TFont> own_font;  // made again at another monitor's scale
  void Rescaled() override {
    if (!own_font) return;
    if (font) DeleteObject(font);
    font = MakeFont(*own_font, DpiOf(hwnd));
  }
  bool Facts(AccessibleFacts* facts) const override {
    facts->role = ROLE_SYSTEM_STATICTEXT;
    facts->name = text;
    facts->state = STATE_SYSTEM_READONLY;
    facts->cleared = STATE_SYSTEM_FOCUSABLE;
    return true;
  }
  bool Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    if (message != WM_PAINT) return TControl::Impl::Message(message, wparam, lparam, result);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{};
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, BrushOf(clBtnFace));
    const HGDIOBJ old = SelectObject(dc, FontFor(control));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(colour));
    // Drawn at the advances the label was measured by: Wine places some glyphs
    // of a face wider apart than it measures them, and the end of the text would
    // fall outside the label.
    std::vector<INT> ends(text.size()), advances(text.size());
    SIZE size{};
    GetTextExtentExPointW(dc, text.c_str(), int(text.size()), 0, nullptr, ends.data(), &size);
    for (std::size_t i = 0; i < text.size(); ++i) advances[i] = ends[i] - (i ? ends[i - 1] : 0);
    ExtTextOutW(dc, 0, 0, 0, nullptr, text.c_str(), UINT(text.size()), advances.data());
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    *result = 0;
    return true;
  }
};

struct ButtonImpl : TControl::Impl {
  std::function<void()> clicked;
  void Command(WORD code) override {
    if (code == BN_CLICKED && clicked) clicked();
  }
};

// A flat-standing button drawn by the layer: it never takes the focus.
struct SpeedButtonImpl : TControl::Impl {
  std::wstring text;
  bool down = false;
  std::function<void()> clicked;
  bool Facts(AccessibleFacts* facts) const override {
    facts->role = ROLE_SYSTEM_PUSHBUTTON;
    facts->name = text;
    facts->pressable = true;
    facts->cleared = STATE_SYSTEM_FOCUSABLE;
    return true;
  }
  bool Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r{};
        GetClientRect(hwnd, &r);
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
        const HGDIOBJ old = SelectObject(dc, FontFor(control));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ToColorRef(clBtnText));  // on the face the platform drew
        if (down) OffsetRect(&r, 1, 1);
        DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        *result = 0;
        return true;
      }
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        down = true;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        *result = 0;
        return true;
      case WM_LBUTTONUP: {
        const bool was_down = down;
        down = false;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        const POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        if (was_down && p.x >= 0 && p.y >= 0 && p.x < w && p.y < h && clicked) clicked();
        *result = 0;
        return true;
      }
      case WM_MOUSEACTIVATE:
        *result = MA_NOACTIVATE;
        return true;
      case BM_CLICK:  // a screen reader's press; the keyboard never reaches the button
        if (clicked) clicked();
        *result = 0;
        return true;
      default:
        return TControl::Impl::Message(message, wparam, lparam, result);
    }
  }
};

// A new Impl of type T on a new window of the class.
template <class T>
T* NewControlWindow(const wchar_t* window_class, DWORD style, DWORD ex_style = 0) {
  auto* impl = new T;
  CreateFor(impl, window_class, style, ex_style);
  return impl;
}

}  // namespace

TControl::Impl* face::NewLabel() { return NewControlWindow<LabelImpl>(kWidgetClass, 0); }

void face::ShowLabelText(TLabel* label) {
  auto* impl = static_cast<LabelImpl*>(FaceAccess::Impl(label));
  impl->text = Wide(label->Caption());
  AnnounceChange(impl->hwnd, false);
}

void face::SetLabelFont(TLabel* label, const TFont& font) {
  auto* impl = static_cast<LabelImpl*>(FaceAccess::Impl(label));
  if (impl->font) DeleteObject(impl->font);
  impl->font = MakeFont(font, DpiOf(impl->hwnd));
  impl->own_font = font;
  impl->colour = font.Color;
}

void face::SizeLabel(TLabel* label) {
  auto* impl = static_cast<LabelImpl*>(FaceAccess::Impl(label));
  HDC dc = GetDC(impl->hwnd);
  const HGDIOBJ old = SelectObject(dc, FontFor(label));
  SIZE size{};
  GetTextExtentPoint32W(dc, impl->text.c_str(), int(impl->text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(impl->hwnd, dc);
  const int dpi = DpiOf(impl->hwnd);
  impl->w = Unscaled(size.cx, dpi);
  impl->h = Unscaled(metrics.tmHeight, dpi);
  impl->Place();
  InvalidateRect(impl->hwnd, nullptr, TRUE);
}

TControl::Impl* face::NewButton(TButton* button) {
  auto* impl = NewControlWindow<ButtonImpl>(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON);
  impl->clicked = [button] { input::ButtonClicked(button); };
  return impl;
}
void face::ShowButtonCaption(TButton* button) {
  SetWindowTextW(FaceAccess::Impl(button)->hwnd, Wide(button->Caption()).c_str());
}
void face::ShowDefaultButton(TButton* button, bool is_default) {
  SendMessageW(FaceAccess::Impl(button)->hwnd, BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// The caption is a single centred line, which reads the same either way: no right-to-left of its own.
TControl::Impl* face::NewSpeedButton(TSpeedButton* button) {
  auto* impl = NewControlWindow<SpeedButtonImpl>(kWidgetClass, 0);
  impl->clicked = [button] { input::Clicked(button); };
  return impl;
}
void face::ShowSpeedButtonCaption(TSpeedButton* button) {
  auto* impl = static_cast<SpeedButtonImpl*>(FaceAccess::Impl(button));
  impl->text = Wide(button->Caption());
  InvalidateRect(impl->hwnd, nullptr, FALSE);
}
