// Qt side of a control: the widget it stands on.
#pragma once

#include <QWidget>

#include "controls.h"

struct TControl::Impl {
  virtual ~Impl() = default;
  QWidget* widget = nullptr;
};

// A control standing on this widget.
inline TControl::Impl* OnWidget(QWidget* widget) {
  auto* impl = new TControl::Impl;
  impl->widget = widget;
  return impl;
}

// The widget a control's children are placed in: the client area, for a window.
QWidget* ContainerOf(const TWinControl* Control);
