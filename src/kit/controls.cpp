// Component ownership and the tab order: the same on every platform.
#include "controls.h"

#include <algorithm>
#include <functional>

#include "face.h"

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

std::vector<TWinControl*> TWinControl::TabOrdered() const {
  std::vector<TWinControl*> order;
  std::function<void(const TWinControl*)> collect = [&](const TWinControl* parent) {
    for (TControl* c : parent->Controls())
      if (auto* wc = dynamic_cast<TWinControl*>(c)) {
        if (wc->TabOrder() >= 0) order.push_back(wc);
        collect(wc);
      }
  };
  collect(this);
  std::stable_sort(order.begin(), order.end(),
                   [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
  return order;
}

TControl::TControl(TComponent* Owner, Impl* Impl) : TComponent(Owner), impl_(Impl) { face::ControlMade(this); }
// A control leaves its parent's list before it goes, whichever way it is deleted,
// so no walk of the parent's controls (painting, a press, the tab order) meets it.
TControl::~TControl() {
  if (parent_) std::erase(parent_->controls_, this);
  face::DeleteControl(impl_);
}

// Children that outlive their parent (owned elsewhere) are left with no parent.
TWinControl::~TWinControl() {
  for (TControl* c : controls_) c->parent_ = nullptr;
}

int TControl::Left() const { return face::ControlBounds(this).left; }
int TControl::Top() const { return face::ControlBounds(this).top; }
int TControl::Width() const { return face::ControlBounds(this).width; }
int TControl::Height() const { return face::ControlBounds(this).height; }

void TControl::SetVisible(bool Visible) {
  visible_ = Visible;
  face::ShowControl(this, Visible);
}

bool TWinControl::Focused() const { return face::HasFocus(this); }
void TWinControl::SetFocus() { face::Focus(this); }

void TControl::SetParent(TWinControl* Parent) {
  if (parent_) std::erase(parent_->controls_, this);
  parent_ = Parent;
  if (!parent_) return;
  parent_->controls_.push_back(this);
  face::MoveToParent(this);
  parent_->Realign();
}

// A size change lays the parent's aligned controls out again; a move does not.
void TControl::SetLeft(int Left) { face::PlaceControl(this, Left, Top(), Width(), Height()); }
void TControl::SetTop(int Top) { face::PlaceControl(this, Left(), Top, Width(), Height()); }
void TControl::SetWidth(int Width) { SetBounds(Left(), Top(), Width, Height()); }
void TControl::SetHeight(int Height) { SetBounds(Left(), Top(), Width(), Height); }
void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  face::PlaceControl(this, Left, Top, std::max(Width, 0), std::max(Height, 0));
  if (parent_) parent_->Realign();
}

void TControl::SetAlign(TAlign Align) {
  align_ = Align;
  if (parent_) parent_->Realign();
}

void TWinControl::Realign() {
  // Hidden controls take no part in the layout and keep their place and size.
  int width = 0, height = 0;
  face::AreaSize(this, &width, &height);
  int top = 0;
  for (TControl* c : controls_) {
    if (!c->Visible() || c->Align() != alTop) continue;
    face::PlaceControl(c, 0, top, width, c->Height());
    top += c->Height();
  }
  for (TControl* c : controls_)
    if (c->Visible() && c->Align() == alClient) face::PlaceControl(c, 0, top, width, std::max(height - top, 0));
}
