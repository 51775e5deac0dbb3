// What a face reports of its platform's events: the only calls a face makes into
// the shared part (face.h has the calls the other way). What each event does is
// decided here, the same on every face.
#pragma once

#include "controls.h"

class TButton;
class TForm;
class TMenuItem;
class TSpeedButton;
class TTimer;

namespace input {

// ---- form ----

// The window became the program's active window: OnActivate, once per run. A
// face reports every activation, returns of the focus included.
void Activated(TForm* form);
// A press of a mouse button on the client area, at a client position: OnMouseDown.
void Pressed(TForm* form, TMouseButton button, TShiftState shift, int x, int y);
// Enter presses the focused push button, or else the default button; Escape the
// cancel button. `focused` is the control the window system delivers the key to,
// if it is one of the layer's. True if a button was pressed and the key is taken.
enum class DialogKey { Enter, Escape };
bool KeyPressed(TForm* form, DialogKey key, TControl* focused);
// The window is asked to close (its close box, the window manager, another
// program, TForm::Close). A modal window is cancelled and stays for its loop to
// hide: false. Any other may be hidden: true; the main window's close then also
// ends the program's loop.
bool CloseRequested(TForm* form);
// The platform laid the client area out at a new size by itself: the aligned
// controls are laid out again.
void AreaResized(TForm* form);
// The window went away without a close (destroyed from outside): the main
// window's loss ends the program's loop, as its close does.
void WindowLost(TForm* form);

// ---- buttons, menu, timer ----

// A press of a push button (the mouse, the keyboard, Click): its modal result
// to its window, then its OnClick.
void ButtonClicked(TButton* button);

// The item was chosen (the mouse, the keyboard, a reader): its check if it checks
// itself, then its OnClick. Never called for a separator.
void Chosen(TMenuItem* item);

// A press of a speed button: its OnClick.
void Clicked(TSpeedButton* button);
// A tick of a timer's platform timer: its OnTimer, unless it was disabled since
// (a tick already on its way is dropped).
void Ticked(TTimer* timer);

}  // namespace input
