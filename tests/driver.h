// The test driver: what the in-process tests do to the running program and read
// back from it, in the layer's own terms. Each face implements it with real input
// of its window system (events to the window, as a press would arrive) and its
// real pixels, so the same tests run on both.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms.h"
#include "graphics.h"
#include "menus.h"

namespace driver {

enum class Button { Left, Right, Middle, Back };
struct Point {
  int x = 0, y = 0;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
};

// A picture of what a window shows, row by row.
struct Shot {
  int width = 0, height = 0;
  std::vector<TColor> pixels;
  TColor At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  bool operator==(const Shot& o) const { return width == o.width && height == o.height && pixels == o.pixels; }
};

// Processes the program's events until the condition holds or the time runs out.
bool WaitFor(const std::function<bool()>& condition, int ms = 3000);
// Processes the events for about this long.
void Pump(int ms);
// The face's one wait (driver.cpp builds the two above on it): handles the
// program's events as they come, for at most about `ms`; it may return sooner,
// once some have been handled.
void RunEventsFor(int ms);

// A press and release of a button at a client position of the form.
void Click(TForm* form, Button button, Point at);
// Two presses as the window system reports a double click: the second as a double click.
void DoubleClick(TForm* form, Button button, Point at);
// A release with no press before it, and a move with no button held.
void Release(TForm* form, Button button, Point at);
void Move(TForm* form, Point at);
// A press and release by the pointer at the screen's point over a client position
// of the form: the window system decides which window takes it, as for a player
// (a window behind a modal one takes none).
void ClickOnScreen(TForm* form, Button button, Point at);

// The client area below the menu bar as its own paint handler paints it now.
Shot Shown(TForm* form);
// A pixel of a bitmap.
TColor PixelOf(TBitmap* bitmap, int x, int y);
// Moves the window by the window system, as a player would.
void MoveWindow(TForm* form, int x, int y);
// Hides the window and shows it again, and waits until it is painted.
void Expose(TForm* form);

// Runs the steps once the program's loop runs next: inside a modal window's loop
// when one is opened right after.
void Later(std::function<void()> steps);
// Whether the window is shown, and whether it is the program's active window.
bool IsShown(TForm* form);
bool IsActive(TForm* form);
// Activates another window of the test's own, then the form again, as a player
// switching between programs does; false if either activation never came.
bool ActivateAgain(TForm* form);
// Chooses a menu item as the menu bar does, through the window system's own path.
void Choose(TMenuItem* item);

// Keys as the keyboard delivers them to the control that has the focus.
enum class Key { Left, Right, Home, End, Backspace, Delete, Return, Escape, Tab, A, C, V, X };
enum Modifiers { kNoModifier = 0, kShift = 1, kCtrl = 2 };
void PressKey(Key key, int modifiers = kNoModifier);
// Text typed at the keyboard, character by character, to the control that has the focus.
void Type(const std::string& text);
void SetClipboard(const std::string& text);
std::string Clipboard();

// The name a screen reader reads the control by, through the platform's own
// accessibility interface.
std::string ReaderName(TControl* control);
// The text a screen reader reads as the window opens, a line a label, through the
// platform's own interface; none where the face leaves that to the reader.
std::optional<std::string> ReaderDescription(TForm* form);

// Text measures in a font as the face draws it: the advance of a text and the line height.
int TextWidth(const TFont& font, const std::string& text);
int LineHeight(const TFont& font);
// The advance of a text in the font a control draws with, as the face resolved it.
int TextWidthIn(TControl* control, const std::string& text);

}  // namespace driver
