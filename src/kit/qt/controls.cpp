/*
 * Reads and sets a control's place, size, visibility and focus directly on the Qt widget it stands
 * on, so the geometry has no second copy here to keep in step.
 */
#include "controls.h"

#include <QWidget>
#include <algorithm>

#include "controls_impl.h"
#include "face_contract.h"
#include "forms_impl.h"

QWidget* ContainerOf(const TWinControl* Control) {
  if (const auto* form = dynamic_cast<const TForm*>(Control)) return FaceAccess::Impl(form)->window->client;
  return FaceAccess::Impl(Control)->widget;
}

TControl::TControl(TComponent* Owner, Impl* Impl) : TComponent(Owner), impl_(Impl) {}
TControl::~TControl() { delete impl_; }

// Qt's setParent hides the widget and moves it to the new parent's origin, so the saved geometry
// and visible_ are put back afterwards.
void TControl::PlaceInParent() {
  const QRect g = impl_->widget->geometry();
  impl_->widget->setParent(ContainerOf(parent_));
  impl_->widget->setGeometry(g);
  impl_->widget->setVisible(visible_);
}

int TControl::Left() const { return impl_->widget->x(); }
int TControl::Top() const { return impl_->widget->y(); }
int TControl::Width() const { return impl_->widget->width(); }
int TControl::Height() const { return impl_->widget->height(); }

void TControl::SetVisible(bool Visible) {
  visible_ = Visible;
  // A Qt widget without a parent would show as a window of its own, so until PlaceInParent only
  // the flag changes.
  if (parent_) impl_->widget->setVisible(Visible);
}

bool TWinControl::Focused() const { return impl_->widget->hasFocus(); }
void TWinControl::SetFocus() { impl_->widget->setFocus(Qt::OtherFocusReason); }

void TWinControl::AreaSize(int* Width, int* Height) const {
  const QWidget* area = ContainerOf(this);
  *Width = area->width();
  *Height = area->height();
}

void TControl::PlaceAt(int Left, int Top, int Width, int Height) {
  impl_->widget->setGeometry(Left, Top, Width, Height);
}
