// The web face of the layer: what its files share. Every control stands on an
// element of the page, known to the page's side (page/) by a number; the page
// hands its events to the program through one queue, which the program's loop
// and every modal loop take one at a time, as a desktop's message loop does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls.h"
#include "face_contract.h"
#include "forms.h"
#include "graphics.h"
#include "menus.h"
#include "page_words.h"

// The kinds of element the page makes.
enum class Element {
  Window = kElementWindow,
  Panel = kElementPanel,
  Label = kElementLabel,
  Button = kElementButton,
  SpeedButton = kElementSpeedButton,
  Edit = kElementEdit,
  Bevel = kElementBevel,
  Image = kElementImage,
};

// An event of the page, as the page posts it: its kinds' own numbers read by name.
struct PageEvent {
  enum Type {
    None = 0,
    Press = kEventPress,
    Click = kEventClick,
    Menu = kEventMenu,
    Tick = kEventTick,
    Key = kEventKey,
    Activate = kEventActivate,
    BoxClosed = kEventBoxClosed,
    Moved = kEventMoved,
  };
  int words[kEventWords] = {};

  Type type() const { return Type(words[0]); }
  // The element, window, menu item or timer it names.
  int element() const { return words[1]; }
  // A press on a window's client area.
  TMouseButton button() const { return TMouseButton(words[2]); }
  TShiftState shift() const { return TShiftState(words[3]); }
  int x() const { return words[4]; }
  int y() const { return words[5]; }
  // A key event: Enter (else Escape), and the element that has the focus.
  bool enter() const { return words[2] == kKeyEnter; }
  int focused() const { return words[3]; }
  // A window moved by the player: its new place.
  int left() const { return words[2]; }
  int top() const { return words[3]; }
};
static_assert(kButtonLeft == mbLeft && kButtonRight == mbRight && kButtonMiddle == mbMiddle);
static_assert(kShiftShift == ssShift && kShiftAlt == ssAlt && kShiftCtrl == ssCtrl && kShiftLeft == ssLeft &&
              kShiftRight == ssRight && kShiftMiddle == ssMiddle && kShiftDouble == ssDouble);

// Waits for the next event of the page, for at most `ms` (or for ever when ms < 0);
// the page goes on meanwhile. False when none came in that time.
bool NextEvent(PageEvent* event, int ms);
// Runs one event: to the control, form, menu item or timer it names.
void RunEvent(const PageEvent& event);

struct TControl::Impl : KeptBounds {
  virtual ~Impl();
  TControl* control = nullptr;
  int id = 0;  // the element's number
  // A label's size waits to be measured until it is asked for or its window
  // shows: a window built hidden measures nothing at the start.
  bool unsized = false;
  virtual void SizeToContent() {}
  virtual int ContainerId() const { return id; }
  virtual void Clicked() {}
};
// Sizes the controls within (at any depth) whose size waits for a measure.
void SizeWaiting(const TWinControl* control);
// The control of an element's number, if it is one of the layer's.
TControl::Impl* ImplOfElement(int id);
// Makes the element of a kind for the Impl; it stands in no window until placed.
void MakeElement(TControl::Impl* impl, Element kind);

struct TForm::Impl : TControl::Impl {
  int client_id = 0;  // the client area below the menu bar
  int client_w = 0, client_h = 0;
  int kept_focus = 0;  // the element focused when the window shows again
  bool shown = false;
  int ContainerId() const override { return client_id; }
  TForm* form() const { return static_cast<TForm*>(control); }
};

struct TMenuItem::Impl {
  int id = 0;  // the item's number in the page's menus
  // What the page shows of the item, as last told: its caption, mark and kind.
  bool told = false;
  std::string caption;
  bool checked = false;
  int kind = kMenuPlain;
};
struct TMainMenu::Impl {
  TMainMenu* owner = nullptr;
  int window = 0;  // the window showing the bar
  int bar = 0;
  void Build();
};
TMenuItem* MenuItemOf(int id);

// The off-screen picture: RGBA bytes as the page's canvas takes them, that is a
// layer colour with an opaque alpha above it.
struct TBitmap::Impl {
  std::vector<std::uint32_t> pixels;
};

// A tick of the page's timer of that number: to its timer.
void TickTimer(int id);
// Whether the program's loop has been ended: every modal loop then ends too.
bool LoopEnded();

// The CSS font for a layer font: its face, its pixel height and its weight.
std::string CssFont(const TFont& font);
// A colour as the page's style writes it: "rgb(r,g,b)".
std::string CssColour(TColor c);
// The font a control draws with: its own, or its form's.
TFont FontFor(TControl* control);
