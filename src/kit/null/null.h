// The null face: every window and control kept in memory, with no window system
// behind it and no screen. The window system's part (its queue of events, the
// active window, the focus, the clipboard) lives here too, for the null face's
// test driver to act as the player does.
//
// This is the face a port starts from: copy the folder, then replace each hook's
// body with the platform's own calls (src/kit/README.md).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "face.h"
#include "face_contract.h"
#include "line_text.h"

struct TControl::Impl {
  virtual ~Impl() = default;
  TControl* control = nullptr;
  TWinControl* parent = nullptr;  // the window system's tree, as MoveToParent left it
  KeptBounds bounds;
  bool visible = true;
  std::string reader_name;  // what a screen reader would read the control by
};

struct TForm::Impl : TControl::Impl {
  TForm* form() const { return static_cast<TForm*>(control); }
  std::string title;         // what the title bar shows
  std::string description;   // the text a screen reader reads as the window opens, a line a label
  TColor brush = clBtnFace;  // the client area's background
  TMainMenu* menu = nullptr;
  TBorderStyle border = bsSingle;
  int client_w = 0, client_h = 0;  // the outer frame's corner is bounds.x and bounds.y
  bool shown = false;
  bool enabled = true;           // false while another window is shown modally
  std::vector<TForm*> disabled;  // the windows a modal showing of this one disabled
  TWinControl* kept_focus = nullptr;
  std::vector<TWinControl*> tab_order;
  // The last copy of a bitmap into the client area.
  std::vector<std::uint32_t> copy;
  int copy_x = 0, copy_y = 0, copy_w = 0, copy_h = 0;
};

struct TBitmap::Impl {
  std::vector<std::uint32_t> pixels;  // layer colours, row by row
};

struct TMenuItem::Impl {
  TMenuItem* item = nullptr;
  TMenuItem* parent = nullptr;  // the item whose submenu holds this line
  TMainMenu* bar = nullptr;     // the bar that holds this line, for a top-level item
  std::string caption;          // the line as last shown
  bool checked = false, radio = false;
};

struct TMainMenu::Impl {
  TMainMenu* menu = nullptr;
  TForm* form = nullptr;  // the window showing the bar
  std::vector<TMenuItem*> items;
};

struct TTimer::Impl {
  TTimer* timer = nullptr;
  int interval = 0;
  bool running = false;
  std::chrono::steady_clock::time_point next;
};

namespace null {

// The window frame round every window: a border, a caption and a menu bar's row.
inline constexpr int kBorder = 1, kCaption = 20, kMenuBar = 20;
// The screen the windows are centred on.
inline constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// Queues an event of the window system: it runs in the next loop, after the ones before it.
void Post(std::function<void()> event);
// Runs the queued events and the timers that are due; with none, waits up to
// `ms` for a timer. Returns once some were run or the time is up.
void RunEventsFor(int ms);
// Runs what is queued and due now, with no wait; true if anything ran.
bool RunQueued();
// Ticks the timers that are due; true if any did. When the next one is due.
bool TickDueTimers();
std::chrono::steady_clock::time_point NextTick();
// Whether an event is queued, and whether the program's loop has been ended.
bool Queued();
bool LoopEnded();

// The window that takes the keys, and the control in it that has them.
TForm* ActiveForm();
TWinControl* FocusedControl();
// Makes the form the active window (none: a window of another program), as a
// player's click on it does: its activation comes as an event.
void Activate(TForm* form);
// Focuses the control in its window.
void FocusControl(TWinControl* control);
// Forgets a control that is gone, as the focus or the active window.
void ControlGone(TControl* control);

// The deepest visible control at a point of the form's client area, if any.
TControl* ControlAt(TForm* form, int x, int y);

// The line of an edit box.
LineText& LineOf(TEdit* edit);
// The window system's clipboard.
std::string& Clipboard();

// The null face's text: every character one cell of the font's height and two
// fifths of it wide, as a narrow sans face about is; a line is the font's height.
int TextWidth(const TFont& font, const std::string& text);
int LineHeight(const TFont& font);
// The font a control draws with: its own, or its form's.
TFont FontFor(TControl* control);

}  // namespace null
