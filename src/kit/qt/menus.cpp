#include "menus.h"

#include <QActionEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPointer>

#include "menus_impl.h"

namespace {
// Whether the item's line has room for a check mark, and which kind.
QStyleOptionMenuItem::CheckType CheckTypeOf(const TMenuItem* item) {
  if (item->IsSeparator()) return QStyleOptionMenuItem::NotCheckable;
  if (item->RadioItem()) return QStyleOptionMenuItem::Exclusive;
  if (item->AutoCheck() || item->Checked()) return QStyleOptionMenuItem::NonExclusive;
  return QStyleOptionMenuItem::NotCheckable;
}
}  // namespace

void ItemMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenu::initStyleOption(option, action);
  option->menuHasCheckableItems = false;
  for (const QAction* a : actions())
    if (auto* other = dynamic_cast<const ItemAction*>(a))
      option->menuHasCheckableItems |= CheckTypeOf(other->item()) != QStyleOptionMenuItem::NotCheckable;
  if (auto* own = dynamic_cast<const ItemAction*>(action)) {
    option->checkType = CheckTypeOf(own->item());
    option->checked = own->item()->Checked();
  }
}

TMenuItem::TMenuItem(TComponent* Owner) : TComponent(Owner), impl_(std::make_unique<Impl>()) {
  impl_->action = new ItemAction(this);
  QObject::connect(impl_->action, &QAction::triggered, [this] {
    impl_->action->setChecked(Checked());  // Qt flipped it on its own; the item decides
    Triggered();
  });
}

TMenuItem::~TMenuItem() {
  delete impl_->submenu;
  delete impl_->action;
}

// The action shows the caption and the hint, and the submenu this item stands
// in lays out and draws its lines anew: the check marks and the room for them
// come from the items.
void TMenuItem::Refresh() {
  impl_->action->setSeparator(IsSeparator());
  // Checkable only so that a screen reader is told the check; the item keeps it.
  impl_->action->setCheckable(CheckTypeOf(this) != QStyleOptionMenuItem::NotCheckable);
  impl_->action->setChecked(Checked());
  // A separator is a plain line: Qt would draw a separator's text as a section title.
  impl_->action->setText(IsSeparator() ? QString() : QString::fromStdString(caption_));
  impl_->action->setStatusTip(QString::fromStdString(hint_));
  if (impl_->submenu) impl_->submenu->setTitle(impl_->action->text());
  if (!parent_ || !parent_->impl_->submenu) return;
  QActionEvent changed(QEvent::ActionChanged, impl_->action);
  QCoreApplication::sendEvent(parent_->impl_->submenu, &changed);
}

void TMenuItem::EnsureSubmenu() {
  if (impl_->submenu) return;
  impl_->submenu = new ItemMenu;
  impl_->submenu->setTitle(impl_->action->text());
  impl_->action->setMenu(impl_->submenu);
}

void TMenuItem::AttachItem(TMenuItem* Item) { impl_->submenu->addAction(Item->impl_->action); }

TMainMenu::TMainMenu(TComponent* Owner) : TComponent(Owner), impl_(std::make_unique<Impl>()) {
  impl_->bar = new QMenuBar;
  impl_->bar->setNativeMenuBar(false);
}
TMainMenu::~TMainMenu() {
  if (impl_->bar && !impl_->bar->parent()) delete impl_->bar;
}

void TMainMenu::AttachItem(TMenuItem* Item) { impl_->bar->addAction(Item->impl_->action); }
