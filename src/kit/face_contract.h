// What the layer's shared part gives its faces: the bookkeeping that is the same
// on every platform, for a face to call from its own events. No platform type
// appears here; src/kit/README.md tells what a face defines in turn.
#pragma once

#include <map>

#include "extctrls.h"
#include "forms.h"
#include "stdctrls.h"

// The form a control or component is on, by its owners.
TForm* FormOf(TComponent* component);

// What the window system's events do to a form's own state.
struct FormAccess {
  // The window became the program's active window after none: OnActivate, once
  // per run. A face reports every activation; returns of the focus included.
  static void Activated(TForm* form);
  // A press of a mouse button on the client area, at a client position.
  static void Pressed(TForm* form, TMouseButton button, TShiftState shift, int x, int y);
  // Enter presses the focused push button, or else the default button; Escape
  // the cancel button. `focused` is the control the window system delivers the
  // key to, if it is one of the layer's. True if a button was pressed and the key is taken.
  enum class Key { Enter, Escape };
  static bool DialogKey(TForm* form, Key key, TControl* focused);
  // The window is asked to close (its close box, the window manager, another
  // program). A modal window is cancelled and stays for its loop to hide: false.
  // Any other may close: true; the main window's close then ends the program's
  // loop (face::EndMainLoop).
  static bool MayClose(TForm* form);
};

// A control's place and size as the layer last set them, for a face whose
// platform object cannot be asked for them (a page's element; a window whose
// frame the window manager may still move).
struct KeptBounds {
  int x = 0, y = 0, w = 0, h = 0;
  void Keep(int left, int top, int width, int height) {
    x = left;
    y = top;
    w = width;
    h = height;
  }
};

// The layer's objects found again by the number their platform names them by
// in its events: a menu item by its command, a timer by its id.
template <class T, class Number = int>
class ByNumber {
 public:
  void Add(Number number, T* object) { objects_[number] = object; }
  void Remove(Number number) { objects_.erase(number); }
  T* Find(Number number) const {
    const auto it = objects_.find(number);
    return it == objects_.end() ? nullptr : it->second;
  }

 private:
  std::map<Number, T*> objects_;
};

// A face's way to the native object behind another of the layer's objects: the
// one door into their private implementation, so the headers name no face.
struct FaceAccess {
  template <class T>
  static auto* Impl(const T* object) {
    return object->impl();
  }
};
