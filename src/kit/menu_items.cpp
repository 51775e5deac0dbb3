// What a menu item is, the same on every face: its settings, the radio group's one
// check, and what choosing it does. Each face shows the item through Refresh.
#include "events.h"
#include "menus.h"

void TMenuItem::SetCaption(const std::string& Caption) {
  caption_ = Caption;
  Refresh();
}
void TMenuItem::SetHint(const std::string& Hint) {
  hint_ = Hint;
  Refresh();
}
void TMenuItem::SetGroupIndex(int GroupIndex) {
  group_index_ = GroupIndex;
  Refresh();
}
void TMenuItem::SetRadioItem(bool RadioItem) {
  radio_item_ = RadioItem;
  Refresh();
}
void TMenuItem::SetAutoCheck(bool AutoCheck) {
  auto_check_ = AutoCheck;
  Refresh();
}

// A checked radio item unchecks the others of its group in the same menu.
void TMenuItem::SetChecked(bool Checked) {
  checked_ = Checked && !IsSeparator();
  if (checked_ && radio_item_ && parent_)
    for (TMenuItem* sibling : parent_->items_)
      if (sibling != this && sibling->radio_item_ && sibling->group_index_ == group_index_ && sibling->checked_) {
        sibling->checked_ = false;
        sibling->Refresh();
      }
  Refresh();
}

void TMenuItem::Click() {
  if (!IsSeparator()) Triggered();
}

// Every way of choosing the item (mouse, keyboard, Click) ends here.
void TMenuItem::Triggered() {
  if (auto_check_) SetChecked(!checked_);
  if (OnClick) Dispatch([&] { OnClick(this); });
}

void TMenuItem::Add(TMenuItem* Item) {
  EnsureSubmenu();
  Item->parent_ = this;
  items_.push_back(Item);
  AttachItem(Item);
  Item->Refresh();
}

void TMainMenu::Add(TMenuItem* Item) {
  items_.push_back(Item);
  Item->EnsureSubmenu();
  AttachItem(Item);
  Item->Refresh();
}
