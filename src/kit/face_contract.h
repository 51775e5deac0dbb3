// What the layer's shared part gives its faces: the bookkeeping that is the same
// on every platform, for a face to call from its own events. No platform type
// appears here; src/kit/README.md tells what a face defines in turn.
#pragma once

#include <algorithm>
#include <map>

#include "extctrls.h"
#include "face_events.h"
#include "forms.h"
#include "stdctrls.h"

// Where a window of this outer length stands centred on a screen of that length:
// truncated, and never off the screen's top or left edge.
inline int CentredAt(int screen, int outer) { return std::max((screen - outer) / 2, 0); }

// The form a control or component is on, by its owners.
TForm* FormOf(TComponent* component);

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
