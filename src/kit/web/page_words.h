// The words the program and the page's script (page/) share: the kinds of
// element, the kinds of event and what each event carries. The build writes
// every constant of this file into the script as a constant of the same name
// (cmake/web.cmake), so the two sides cannot drift apart; each stands on a line
// of its own, as `inline constexpr int kName = number;`.
#pragma once

// The kinds of element the page makes.
inline constexpr int kElementWindow = 1;
inline constexpr int kElementPanel = 2;
inline constexpr int kElementLabel = 3;
inline constexpr int kElementButton = 4;
inline constexpr int kElementSpeedButton = 5;
inline constexpr int kElementEdit = 6;
inline constexpr int kElementBevel = 7;
inline constexpr int kElementImage = 8;

// A window's client area is the element made right after the window; the main
// window is the first element the page makes.
inline constexpr int kClientAfterWindow = 1;
inline constexpr int kMainWindowElement = 1;

// The events the page posts, each as kEventWords numbers: its kind, the element
// it names, then its own.
inline constexpr int kEventWords = 6;
inline constexpr int kEventPress = 1;      // window; button, shift, x, y of the client area
inline constexpr int kEventClick = 2;      // button or speed button
inline constexpr int kEventMenu = 3;       // menu item
inline constexpr int kEventTick = 4;       // timer
inline constexpr int kEventKey = 5;        // window; the dialog key, the element with the focus
inline constexpr int kEventActivate = 7;   // window
inline constexpr int kEventBoxClosed = 8;  // the error box
inline constexpr int kEventMoved = 9;      // window; left, top

// The dialog keys a key event names.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;

// The keys held during a press, and the mark of a double click (TShiftState's bits).
inline constexpr int kShiftShift = 1;
inline constexpr int kShiftAlt = 2;
inline constexpr int kShiftCtrl = 4;
inline constexpr int kShiftLeft = 8;
inline constexpr int kShiftRight = 16;
inline constexpr int kShiftMiddle = 32;
inline constexpr int kShiftDouble = 64;

// A menu item's kind, as a screen reader names it: a plain item, one with a
// check of its own, or a radio item.
inline constexpr int kMenuPlain = 0;
inline constexpr int kMenuCheck = 1;
inline constexpr int kMenuRadio = 2;

// The mouse buttons a press names (TMouseButton's).
inline constexpr int kButtonLeft = 0;
inline constexpr int kButtonRight = 1;
inline constexpr int kButtonMiddle = 2;
