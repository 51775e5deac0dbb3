// The Windows face of the layer: what its files share. Plain Windows API, wide-character throughout.
#pragma once

#include <windows.h>

#include <vector>
// The layer has a canvas method and a colour function of these names.
#undef TextOut
#undef RGB

#include <string>

#include "controls.h"
#include "face_contract.h"
#include "forms.h"
#include "graphics.h"
#include "menus.h"

// UTF-8, as the layer speaks, to and from the platform's UTF-16.
std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);

HINSTANCE Instance();
// Registers the window classes once: forms, their client areas and the layer's own controls.
void RegisterClasses();
// The hidden window that holds controls until they are placed on a form.
HWND ParkingWindow();

// 0x00BBGGRR is already the platform's COLORREF; a system colour is read as the display has it now.
inline COLORREF ToColorRef(TColor c) { return static_cast<COLORREF>(ColorToRGB(c)); }
// A brush of the colour as the display has it now; the caller does not delete it.
HBRUSH BrushOf(TColor c);

// The layout is in pixels at 96 per inch; a window shows it at its monitor's
// pixels per inch, every place, size and font scaled by dpi / 96.
int DpiOf(HWND hwnd);
inline int Scaled(int v, int dpi) { return MulDiv(v, dpi, 96); }
// A device length back in the layout's pixels, rounded up: what it must hold stays whole.
inline int Unscaled(int v, int dpi) { return (v * 96 + dpi - 1) / dpi; }
// A device position back in the layout's pixels: the layout pixel it falls in.
inline int UnscaledAt(int v, int dpi) { return v >= 0 ? v * 96 / dpi : -((-v * 96 + dpi - 1) / dpi); }

// A GDI font for a layer font at a monitor's pixels per inch; the caller deletes it.
// The layer's stand-in faces are the platform's own here: the classic dialog face and the monospaced one.
HFONT MakeFont(const TFont& font, int dpi = 96);

// Every window of the layer's own classes, and every standard control it creates,
// carries its Impl in GWLP_USERDATA; messages for the window go to it first.
struct AccessibleFacts;
struct TControl::Impl : KeptBounds {
  virtual ~Impl();
  TControl* control = nullptr;
  HWND hwnd = nullptr;
  HFONT font = nullptr;  // owned
  // A message for the window itself; true if it was handled, with its result.
  virtual bool Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  // A notification the control sent its parent (WM_COMMAND).
  virtual void Command(WORD) {}
  // What a screen reader reads of a control the layer draws; false for the platform's own.
  virtual bool Facts(AccessibleFacts*) const { return false; }
  // The name a screen reader reads the control by, where the layer gave one.
  std::wstring reader_name;
  // Where the control stands: a child's place in its parent, a window's on the screen.
  virtual POINT Origin() const { return {x, y}; }
  void Place();  // applies x, y, w, h at the window's scale
  // The window moved to a monitor of another scale: a font of the control's own is made again.
  virtual void Rescaled() {}
};

// The Impl a window carries, if it is one of the layer's.
TControl::Impl* ImplOf(HWND hwnd);
// Creates a window of the class for the Impl, parked until it is placed.
HWND CreateFor(TControl::Impl* impl, const wchar_t* window_class, DWORD style, DWORD ex_style = 0);
// The window a control's children are placed in: the client area, for a form.
HWND ContainerOf(const TWinControl* control);

// The layer's own window class, whose procedure hands every message to the Impl.
extern const wchar_t* const kWidgetClass;

struct TForm::Impl : TControl::Impl {
  TControl::Impl* client = nullptr;  // the client area below the menu bar; owned by the form
  bool in_menu = false;              // the menu bar's loop is running
  HWND last_focus = nullptr;
  std::vector<HWND> disabled;  // the windows a modal showing of this one disabled
  // The outer frame the program asked for, sent to the window in one request once the
  // handler that asked has returned; and where the window stood before the latest
  // requests, which a late report from outside may still name.
  bool geometry_pending = false, move_pending = false, applying_size = false;
  int outer_x = 0, outer_y = 0, outer_w = 0, outer_h = 0;
  int client_w = 0, client_h = 0;  // the client area asked for
  // Only while the window with its client area would not fit the screen's work area:
  // the window takes what there is room for, with the platform's scroll bars, and the
  // client area keeps its whole size and scrolls under them (device pixels).
  bool scrolls = false;
  int scroll_x = 0, scroll_y = 0;
  void ScrollTo(int x, int y);
  void ShowScrollRanges();
  bool ScrollMessage(UINT message, WPARAM wparam);
  std::vector<RECT> earlier;
  int resent = 0;
  DWORD sent_at = 0;
  POINT Origin() const override;
  // The outer size for the client size asked for, by the platform's own frame.
  void ApplySize();
  void ScheduleGeometry();
  void SendGeometry();
  void Resend();
  void MovedFromOutside();
  bool GeometryMessage(UINT message, LPARAM lparam);
  bool Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  TForm* form() const { return static_cast<TForm*>(control); }
};

// A menu item's place: the menu that holds it and its command identifier.
struct TMenuItem::Impl {
  UINT id = 0;
  HMENU owner = nullptr;    // the menu the item stands in
  HMENU submenu = nullptr;  // its own, once it has items
};
struct TMainMenu::Impl {
  HMENU bar = nullptr;
  HWND window = nullptr;  // the form showing it
};
// The item of a command identifier, if it is one of the menus'.
TMenuItem* MenuItemOf(UINT id);

// The font a control draws with: its own, or its form's.
HFONT FontFor(TControl* control);

// The form a window belongs to: its own top-level window's form.
TForm* FormOfWindow(HWND hwnd);
// Handles Enter, Escape and Tab for the forms before any control sees them; true if taken.
bool DialogKey(const MSG& msg);
