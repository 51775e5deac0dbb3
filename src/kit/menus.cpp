/*
 * Keeps each menu item's settings in the item and mirrors them onto a Qt action, with Refresh
 * bringing the action's check and radio group in line. Choosing an item by mouse, key or Click
 * arrives through the action's triggered signal at Triggered, which settles the checks before it
 * runs OnClick. Qt changes checks on its own when an action fires, so checked_ is what counts and
 * the action is overwritten from it.
 */
#include "menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <map>

#include "application.h"

namespace {
// Radio items of one submenu and group index share a Qt action group, which is
// what makes Qt draw them with a bullet. The checks themselves are kept here.
std::map<std::pair<const TMenuItem*, int>, QActionGroup*> radio_groups;
}  // namespace

TMenuItem::TMenuItem(TComponent* Owner) : TComponent(Owner), action_(new QAction) {
  QObject::connect(action_, &QAction::triggered, [this] { Triggered(); });
}

TMenuItem::~TMenuItem() {
  // Groups are keyed by this item's address, so one left behind could be picked up by a later item
  // at the same address.
  for (auto it = radio_groups.begin(); it != radio_groups.end();)
    if (it->first.first == this) {
      delete it->second;
      it = radio_groups.erase(it);
    } else {
      ++it;
    }
  delete submenu_;
  delete action_;
}

void TMenuItem::SetCaption(const std::string& Caption) {
  caption_ = Caption;
  action_->setSeparator(IsSeparator());
  action_->setText(QString::fromStdString(Caption));
  if (submenu_) submenu_->setTitle(action_->text());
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
void TMenuItem::SetHint(const std::string& Hint) {
  hint_ = Hint;
  action_->setStatusTip(QString::fromStdString(Hint));
}

void TMenuItem::SetChecked(bool Checked) {
  checked_ = Checked && !IsSeparator();
  if (checked_ && radio_item_ && parent_)
    for (TMenuItem* sibling : parent_->items_)
      if (sibling != this && sibling->radio_item_ && sibling->group_index_ == group_index_) {
        sibling->checked_ = false;
        sibling->Refresh();
      }
  Refresh();
}

// Brings the Qt action in line with the item's own settings.
void TMenuItem::Refresh() {
  const bool separator = IsSeparator();
  // A plain item is checkable only while checked. This comes before setChecked because Qt shows a
  // check only on a checkable action.
  action_->setCheckable(!separator && (radio_item_ || auto_check_ || checked_));
  QActionGroup* wanted = nullptr;
  if (!separator && radio_item_ && parent_) {
    QActionGroup*& group = radio_groups[{parent_, group_index_}];
    if (!group) {
      group = new QActionGroup(nullptr);
      // Optional exclusion lets the group stand without any check, as when an automatic check
      // turns the checked item off.
      group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    wanted = group;
  }
  if (action_->actionGroup() != wanted) action_->setActionGroup(wanted);
  action_->setChecked(checked_);
}

void TMenuItem::EnsureSubmenu() {
  if (submenu_) return;
  submenu_ = new QMenu;
  submenu_->setTitle(action_->text());
  action_->setMenu(submenu_);
}

void TMenuItem::Add(TMenuItem* Item) {
  EnsureSubmenu();
  Item->parent_ = this;
  items_.push_back(Item);
  submenu_->addAction(Item->action_);
  Item->Refresh();
}

void TMenuItem::Click() {
  if (IsSeparator() || !action_->isEnabled()) return;
  action_->trigger();
}

void TMenuItem::Triggered() {
  // Qt has already inverted the action's check, as an automatic check does.
  if (auto_check_) {
    SetChecked(!checked_);
  } else if (parent_) {
    // The action's own inversion, and a check Qt took from a sibling through the group, are undone
    // from checked_.
    for (TMenuItem* sibling : parent_->items_) sibling->Refresh();
  } else {
    Refresh();
  }
  if (OnClick) Dispatch([&] { OnClick(this); });
}

struct TMainMenu::Impl {
  QPointer<QMenuBar> bar;
};

TMainMenu::TMainMenu(TComponent* Owner) : TComponent(Owner), impl_(std::make_unique<Impl>()) {
  impl_->bar = new QMenuBar;
  impl_->bar->setNativeMenuBar(false);
}
TMainMenu::~TMainMenu() {
  // A window that took the bar as its child deletes it, and the QPointer then reads null; only a
  // bar without a parent is deleted here.
  if (impl_->bar && !impl_->bar->parent()) delete impl_->bar;
}

// A top-level item gets no parent_ here, so Refresh puts it in no radio group.
void TMainMenu::Add(TMenuItem* Item) {
  items_.push_back(Item);
  Item->EnsureSubmenu();
  impl_->bar->addAction(Item->action());
}

QMenuBar* TMainMenu::bar() const { return impl_->bar; }
