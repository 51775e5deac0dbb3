// What a menu item is, the same on every face: its settings, the radio group's one
// check, and what choosing it does. Each face shows the item (face::ShowMenuItem).
#include "events.h"
#include "face.h"
#include "menus.h"

TMenuItem::TMenuItem(TComponent* Owner) : TComponent(Owner), impl_(face::NewMenuItem(this)) {}
TMenuItem::~TMenuItem() { face::DeleteMenuItem(impl_); }

void TMenuItem::SetCaption(const std::string& Caption) {
  caption_ = Caption;
  face::ShowMenuItem(this);
}
void TMenuItem::SetHint(const std::string& Hint) {
  hint_ = Hint;
  face::ShowMenuItem(this);
}
void TMenuItem::SetGroupIndex(int GroupIndex) {
  group_index_ = GroupIndex;
  face::ShowMenuItem(this);
}
void TMenuItem::SetRadioItem(bool RadioItem) {
  radio_item_ = RadioItem;
  face::ShowMenuItem(this);
}
void TMenuItem::SetAutoCheck(bool AutoCheck) {
  auto_check_ = AutoCheck;
  face::ShowMenuItem(this);
}

// A checked radio item unchecks the others of its group in the same menu.
void TMenuItem::SetChecked(bool Checked) {
  checked_ = Checked && !IsSeparator();
  if (checked_ && radio_item_ && parent_)
    for (TMenuItem* sibling : parent_->items_)
      if (sibling != this && sibling->radio_item_ && sibling->group_index_ == group_index_ && sibling->checked_) {
        sibling->checked_ = false;
        face::ShowMenuItem(sibling);
      }
  face::ShowMenuItem(this);
}

// Every way of choosing the item (mouse, keyboard, a reader, Click) ends here:
// its check if it checks itself, then its OnClick.
void TMenuItem::Click() {
  if (IsSeparator()) return;
  if (AutoCheck()) SetChecked(!Checked());
  if (OnClick) Dispatch([&] { OnClick(this); });
}

void TMenuItem::EnsureSubmenu() {
  if (has_submenu_) return;
  has_submenu_ = true;
  face::MakeSubmenu(this);
}

void TMenuItem::Add(TMenuItem* Item) {
  EnsureSubmenu();
  Item->parent_ = this;
  items_.push_back(Item);
  face::AppendToSubmenu(this, Item);
  face::ShowMenuItem(Item);
}

TMainMenu::TMainMenu(TComponent* Owner) : TComponent(Owner), impl_(face::NewMenuBar(this)) {}
TMainMenu::~TMainMenu() { face::DeleteMenuBar(impl_); }

void TMainMenu::Add(TMenuItem* Item) {
  items_.push_back(Item);
  Item->EnsureSubmenu();
  face::AppendToBar(this, Item);
  face::ShowMenuItem(Item);
}
