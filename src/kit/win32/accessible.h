// What a screen reader reads of a control the layer draws itself: the role, name,
// value and states the platform's own STATIC, BUTTON and EDIT give it.
#pragma once

#include <string>

#include "win32.h"
// After the platform's headers: the roles and states below.
#include <oleacc.h>

struct AccessibleFacts {
  long role = 0;  // ROLE_SYSTEM_…
  std::wstring name;
  bool has_value = false;
  std::wstring value;
  long state = 0;          // STATE_SYSTEM_… added to what the window's own state gives
  long cleared = 0;        // and those taken from it
  bool pressable = false;  // its default action presses it (BM_CLICK)
};

// Answers WM_GETOBJECT for a control's client area: the platform's own proxy of the
// window, with the facts the control gives at each reading. False for other objects.
bool AnswerGetObject(HWND hwnd, WPARAM wparam, LPARAM lparam, LRESULT* result);

// Tells a screen reader that the control's name or value has changed.
void AnnounceChange(HWND hwnd, bool value);
