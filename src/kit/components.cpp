// Component ownership: the same on every platform.
#include <algorithm>

#include "controls.h"

// Links each component to its owner both ways; a dying component deletes what it owns before
// leaving its owner's list.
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
    // Cleared so that c's destructor skips the erase and a second OwnedRemoved.
    c->owner_ = nullptr;
    OwnedRemoved(c);
    delete c;
  }
}
