/*
 * Keeps the ownership lists that destroy components with their owners, and stands each control on
 * a Qt widget. Place and size live in the widget alone, so getters ask it and setters change it. A
 * resize or a change of parent or alignment ends in the parent's Realign, which sets widget
 * geometry directly and so does not trigger itself.
 */
#include "controls.h"

#include <QWidget>
#include <algorithm>

TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
  if (owner_) owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) {
    std::erase(owner_->owned_, this);
    owner_->OwnedRemoved(this);
  }
}

void TComponent::DestroyComponents() {
  while (!owned_.empty()) {
    TComponent* c = owned_.back();
    owned_.pop_back();
    c->owner_ = nullptr;
    OwnedRemoved(c);
    delete c;
  }
}

TControl::TControl(TComponent* Owner, QWidget* Widget) : TComponent(Owner), widget_(Widget) {}

void TControl::SetParent(TWinControl* Parent) {
  if (parent_) std::erase(parent_->controls_, this);
  parent_ = Parent;
  if (!parent_) return;
  parent_->controls_.push_back(this);
  // Read first because Qt's setParent moves the widget to (0, 0) and hides it; the calls after it
  // restore place and visibility.
  const QRect g = widget_->geometry();
  widget_->setParent(parent_->container());
  widget_->setGeometry(g);
  widget_->setVisible(visible_);
  parent_->Realign();
}

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }
void TControl::SetLeft(int Left) { widget_->move(Left, widget_->y()); }
void TControl::SetTop(int Top) { widget_->move(widget_->x(), Top); }
void TControl::SetWidth(int Width) {
  widget_->resize(Width, widget_->height());
  if (parent_) parent_->Realign();
}
void TControl::SetHeight(int Height) {
  widget_->resize(widget_->width(), Height);
  if (parent_) parent_->Realign();
}
void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  widget_->setGeometry(Left, Top, Width, Height);
  if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool Visible) {
  visible_ = Visible;
  // Without a parent only the flag is kept, since showing a parentless QWidget would open it as a
  // window of its own; SetParent applies the flag later.
  if (parent_) widget_->setVisible(Visible);
}

void TControl::SetAlign(TAlign Align) {
  align_ = Align;
  if (parent_) parent_->Realign();
}

bool TWinControl::Focused() const { return widget_->hasFocus(); }
void TWinControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

void TWinControl::Realign() {
  // Hidden controls take no part in the layout and keep their place and size.
  const QWidget* area = container();
  int top = 0;
  for (TControl* c : controls_) {
    if (!c->Visible() || c->Align() != alTop) continue;
    c->widget()->setGeometry(0, top, area->width(), c->widget()->height());
    top += c->widget()->height();
  }
  // A second pass, so the height taken by alTop controls is complete whatever the order of the
  // children; several alClient controls would share one rectangle.
  for (TControl* c : controls_)
    if (c->Visible() && c->Align() == alClient)
      c->widget()->setGeometry(0, top, area->width(), std::max(area->height() - top, 0));
}
