// For tests and benchmarks only: the Qt objects behind layer objects, so that
// real events can be sent and real pixels read. Game code never includes this.
#pragma once

#include <QImage>
#include <QWidget>

#include "controls.h"
#include "forms.h"
#include "forms_impl.h"
#include "graphics_impl.h"
#include "menus.h"
#include "menus_impl.h"

namespace kit_testing {

inline QWidget* WindowOf(TForm* form) { return form->impl()->window; }
inline QWidget* ClientOf(TForm* form) { return form->impl()->window->client; }
inline QWidget* WidgetOf(TControl* control) { return control->widget(); }
inline QImage& PixelsOf(TBitmap* bitmap) { return bitmap->impl()->image; }
inline QMenu* SubmenuOf(TMenuItem* item) { return item->action()->menu(); }
// The item's line as the submenu that holds it draws it now: check mark and room for one.
inline QStyleOptionMenuItem DrawnLine(TMenuItem* item) {
  return static_cast<ItemMenu*>(SubmenuOf(item->Parent()))->Drawn(item->action());
}

// What the client area shows now, painted by its own paint handler.
inline QImage ShownImage(TForm* form) { return ClientOf(form)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace kit_testing
