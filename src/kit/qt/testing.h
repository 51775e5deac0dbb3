// For tests and benchmarks only: the Qt objects behind layer objects, so that
// real events can be sent and real pixels read. Game code never includes this.
#pragma once

#include <QImage>
#include <QWidget>

#include "controls.h"
#include "controls_impl.h"
#include "face_contract.h"
#include "forms.h"
#include "forms_impl.h"
#include "graphics_impl.h"
#include "menus.h"
#include "menus_impl.h"

namespace kit_testing {

inline QWidget* WindowOf(TForm* form) { return FaceAccess::Impl(form)->window; }
inline QWidget* ClientOf(TForm* form) { return FaceAccess::Impl(form)->window->client; }
inline QWidget* WidgetOf(TControl* control) { return FaceAccess::Impl(control)->widget; }
inline QImage& PixelsOf(TBitmap* bitmap) { return FaceAccess::Impl(bitmap)->image; }
inline QAction* ActionOf(TMenuItem* item) { return FaceAccess::Impl(item)->action; }
inline QMenuBar* BarOf(TMainMenu* menu) { return FaceAccess::Impl(menu)->bar; }
inline QMenu* SubmenuOf(TMenuItem* item) { return ActionOf(item)->menu(); }
// The item's line as the submenu that holds it draws it now: check mark and room for one.
inline QStyleOptionMenuItem DrawnLine(TMenuItem* item) {
  return static_cast<ItemMenu*>(SubmenuOf(item->Parent()))->Drawn(ActionOf(item));
}

// What the client area shows now, painted by its own paint handler.
inline QImage ShownImage(TForm* form) { return ClientOf(form)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace kit_testing
