// Menus on the web face: the window's menu bar and drop-down lists of the page,
// whose marks show the items' own checks.
#include "menus.h"

#include "page.h"
#include "web.h"

namespace {
ByNumber<TMenuItem> items;
}  // namespace

TMenuItem* MenuItemOf(int id) { return items.Find(id); }

TMenuItem::TMenuItem(TComponent* Owner) : TComponent(Owner), impl_(std::make_unique<Impl>()) {
  impl_->id = kit_menu_item();
  items.Add(impl_->id, this);
}
TMenuItem::~TMenuItem() { items.Remove(impl_->id); }

// The page hears only of a change it shows (not of a hint, a group or an auto-check).
void TMenuItem::Refresh() {
  Impl& shown = *impl_;
  if (shown.told && shown.caption == caption_ && shown.checked == checked_ && shown.radio == radio_item_) return;
  shown.told = true;
  shown.caption = caption_;
  shown.checked = checked_;
  shown.radio = radio_item_;
  kit_menu_state(shown.id, caption_.c_str(), checked_, radio_item_);
}
// The page makes an item's list when its first item is attached.
void TMenuItem::EnsureSubmenu() {}
void TMenuItem::AttachItem(TMenuItem* Item) { kit_attach(impl_->id, Item->impl_->id); }

TMainMenu::TMainMenu(TComponent* Owner) : TComponent(Owner), impl_(std::make_unique<Impl>()) { impl_->owner = this; }
TMainMenu::~TMainMenu() = default;

// The bar stands in the window: made when the window takes the menu.
void TMainMenu::Impl::Build() {
  if (bar || !window) return;
  bar = kit_menu_bar(window);
  for (TMenuItem* item : owner->Items()) kit_attach(bar, FaceAccess::Impl(item)->id);
}

void TMainMenu::AttachItem(TMenuItem* Item) {
  if (impl_->bar) kit_attach(impl_->bar, FaceAccess::Impl(Item)->id);
}
