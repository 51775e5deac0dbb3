// Labels, edit boxes, push buttons and the speed button on the Windows face.
#include "stdctrls.h"

#include <windowsx.h>

#include <vector>

#include "accessible.h"
#include "face_contract.h"
#include "face_events.h"
#include "win32.h"

namespace {

// A label: its text in its font and colour on the button face, left and top aligned.
struct LabelImpl : TControl::Impl {
  std::wstring text;
  TColor colour = clWindowText;
  bool Facts(AccessibleFacts* facts) const override {
    facts->role = ROLE_SYSTEM_STATICTEXT;
    facts->name = text;
    facts->state = STATE_SYSTEM_READONLY;
    facts->cleared = STATE_SYSTEM_FOCUSABLE;
    return true;
  }
  std::wstring LabelText() const override { return text; }
  bool Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    if (message != WM_PAINT) return TControl::Impl::Message(message, wparam, lparam, result);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{0, 0, w, h};
    static HBRUSH face = CreateSolidBrush(ToColorRef(clBtnFace));
    FillRect(dc, &r, face);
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
        RECT r{0, 0, w, h};
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
        const HGDIOBJ old = SelectObject(dc, FontFor(control));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ToColorRef(clWindowText));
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

std::wstring WindowText(HWND hwnd) {
  std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
  return text;
}

}  // namespace

TLabel::TLabel(TComponent* Owner) : TControl(Owner, NewControlWindow<LabelImpl>(kWidgetClass, 0)) {}

std::string TLabel::Caption() const { return Narrow(static_cast<LabelImpl*>(impl_)->text); }

// The same caption again (the board's counter at every paint) changes nothing:
// no measuring and no repaint.
void TLabel::SetCaption(const std::string& Caption) {
  std::wstring text = Wide(Caption);
  if (!text.empty() && text == static_cast<LabelImpl*>(impl_)->text) return;
  static_cast<LabelImpl*>(impl_)->text = std::move(text);
  AdjustSize();
  AnnounceChange(impl_->hwnd, false);
}

void TLabel::SetFont(const TFont& Font) {
  if (impl_->font) DeleteObject(impl_->font);
  impl_->font = MakeFont(Font);
  static_cast<LabelImpl*>(impl_)->colour = Font.Color;
  AdjustSize();
}

void TLabel::AdjustSize() {
  auto* impl = static_cast<LabelImpl*>(impl_);
  HDC dc = GetDC(impl->hwnd);
  const HGDIOBJ old = SelectObject(dc, FontFor(this));
  SIZE size{};
  GetTextExtentPoint32W(dc, impl->text.c_str(), int(impl->text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(impl->hwnd, dc);
  impl->w = size.cx;
  impl->h = metrics.tmHeight;
  impl->Place();
  InvalidateRect(impl->hwnd, nullptr, TRUE);
}

TButton::TButton(TComponent* Owner)
    : TWinControl(Owner, NewControlWindow<ButtonImpl>(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON)) {
  static_cast<ButtonImpl*>(impl_)->clicked = [this] { Clicked(); };
}
std::string TButton::Caption() const { return Narrow(WindowText(impl_->hwnd)); }
void TButton::SetCaption(const std::string& Caption) { SetWindowTextW(impl_->hwnd, Wide(Caption).c_str()); }
void TButton::ShowDefault(bool Default) {
  SendMessageW(impl_->hwnd, BM_SETSTYLE, Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}
void TButton::Click() { Clicked(); }

TSpeedButton::TSpeedButton(TComponent* Owner) : TControl(Owner, NewControlWindow<SpeedButtonImpl>(kWidgetClass, 0)) {
  static_cast<SpeedButtonImpl*>(impl_)->clicked = [this] { input::Clicked(this); };
}
std::string TSpeedButton::Caption() const { return Narrow(static_cast<SpeedButtonImpl*>(impl_)->text); }
void TSpeedButton::SetCaption(const std::string& Caption) {
  static_cast<SpeedButtonImpl*>(impl_)->text = Wide(Caption);
  InvalidateRect(impl_->hwnd, nullptr, FALSE);
}
// The caption is a single centred line, which reads the same either way.
void TSpeedButton::SetRightToLeft(bool) {}
