// The web face of the layer: what its files share. Every control stands on an
// element of the page, known to the page's side (page.js) by a number; the page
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

// The kinds of element the page makes (page.js knows the same numbers).
enum class Element { Window = 1, Panel, Label, Button, SpeedButton, Edit, Bevel, Image };

// An event of the page, as the queue holds it.
struct PageEvent {
  enum Type { None = 0, Press = 1, Click = 2, Menu = 3, Tick = 4, Key = 5, Activate = 7, BoxClosed = 8, Moved = 9 };
  int type = None, id = 0, a = 0, b = 0, c = 0, d = 0;
};
// Waits for the next event of the page, for at most `ms` (or for ever when ms < 0);
// the page goes on meanwhile. False when none came in that time.
bool NextEvent(PageEvent* event, int ms);
// Runs one event: to the control, form, menu item or timer it names.
void RunEvent(const PageEvent& event);

struct TControl::Impl {
  virtual ~Impl();
  TControl* control = nullptr;
  int id = 0;  // the element's number
  int x = 0, y = 0, w = 0, h = 0;
  virtual int ContainerId() const { return id; }
  virtual void Clicked() {}
};
// The control of an element's number, if it is one of the layer's.
TControl::Impl* ImplOfElement(int id);
// Makes the element of a kind for the Impl; it stands in no window until placed.
void MakeElement(TControl::Impl* impl, Element kind);

struct TForm::Impl : TControl::Impl {
  int client_id = 0;  // the client area below the menu bar
  int client_w = 0, client_h = 0;
  int kept_focus = 0;  // the element focused when the window shows again
  bool in_modal = false;
  bool shown = false;
  std::string caption;
  int ContainerId() const override { return client_id; }
  TForm* form() const { return static_cast<TForm*>(control); }
};

struct TMenuItem::Impl {
  int id = 0;  // the item's number in the page's menus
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
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// The page's events for forms and timers, and the end of the program's loop.
void RunFormEvent(const PageEvent& event);
void TickTimer(int id);
bool LoopEnded();

// The CSS font for a layer font: its face, its pixel height and its weight.
std::string CssFont(const TFont& font);
// The font a control draws with: its own, or its form's.
TFont FontFor(TControl* control);
