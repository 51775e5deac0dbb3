/*
 * Carries out the layer's requests on controls by forwarding them to the Qt widget held in each
 * control's Impl. Placing, showing, focus and naming act on that widget itself, while parenting
 * and area size go through ContainerOf, which for a window means its client area.
 */
#include "controls.h"

#include <QWidget>
#include <algorithm>

#include "controls_impl.h"
#include "face.h"
#include "face_contract.h"
#include "forms_impl.h"

QWidget* ContainerOf(const TWinControl* Control) {
  if (const auto* form = dynamic_cast<const TForm*>(Control)) return FaceAccess::Impl(form)->window->client;
  return FaceAccess::Impl(Control)->widget;
}

void face::DeleteControl(TControl::Impl* control) { delete control; }

face::Bounds face::ControlBounds(const TControl* control) {
  const QWidget* w = FaceAccess::Impl(control)->widget;
  return {w->x(), w->y(), w->width(), w->height()};
}

void face::MoveToParent(TControl* control) {
  QWidget* w = FaceAccess::Impl(control)->widget;
  // setParent() hides the widget and moves it to the new parent's corner, so the geometry is saved
  // before and both are restored after. The control's parent must already be set.
  const QRect g = w->geometry();
  w->setParent(ContainerOf(control->Parent()));
  w->setGeometry(g);
  w->setVisible(control->Visible());
}

// A widget with no parent would show as a window of its own.
void face::ShowControl(TControl* control, bool visible) {
  // Without a parent the request is skipped; MoveToParent applies Visible() later.
  if (control->Parent()) FaceAccess::Impl(control)->widget->setVisible(visible);
}

bool face::HasFocus(const TWinControl* control) { return FaceAccess::Impl(control)->widget->hasFocus(); }
void face::Focus(TWinControl* control) { FaceAccess::Impl(control)->widget->setFocus(Qt::OtherFocusReason); }

void face::AreaSize(const TWinControl* control, int* width, int* height) {
  const QWidget* area = ContainerOf(control);
  *width = area->width();
  *height = area->height();
}

void face::SetReaderName(TWinControl* control, const std::string& name) {
  // BoxAccessible returns this as the edit box's name.
  FaceAccess::Impl(control)->widget->setAccessibleName(QString::fromStdString(name));
}

void face::PlaceControl(TControl* control, int left, int top, int width, int height) {
  FaceAccess::Impl(control)->widget->setGeometry(left, top, width, height);
}
