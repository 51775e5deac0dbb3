#include "menus.h"

#include <QActionEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPointer>

#include "face.h"
#include "face_contract.h"
#include "face_events.h"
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

TMenuItem::Impl* face::NewMenuItem(TMenuItem* item) {
  auto* impl = new TMenuItem::Impl;
  impl->action = new ItemAction(item);
  QObject::connect(impl->action, &QAction::triggered, [impl, item] {
    impl->action->setChecked(item->Checked());  // Qt flipped it on its own; the item decides
    input::Chosen(item);
  });
  return impl;
}

void face::DeleteMenuItem(TMenuItem::Impl* item) {
  delete item->submenu;
  delete item->action;
  delete item;
}

// The action shows the caption and the hint, and the submenu this item stands
// in lays out and draws its lines anew: the check marks and the room for them
// come from the items.
void face::ShowMenuItem(TMenuItem* item) {
  TMenuItem::Impl* impl = FaceAccess::Impl(item);
  impl->action->setSeparator(item->IsSeparator());
  // Checkable only so that a screen reader is told the check; the item keeps it.
  impl->action->setCheckable(CheckTypeOf(item) != QStyleOptionMenuItem::NotCheckable);
  impl->action->setChecked(item->Checked());
  // A separator is a plain line: Qt would draw a separator's text as a section title.
  impl->action->setText(item->IsSeparator() ? QString() : QString::fromStdString(item->Caption()));
  impl->action->setStatusTip(QString::fromStdString(item->Hint()));
  if (impl->submenu) impl->submenu->setTitle(impl->action->text());
  if (!item->Parent() || !FaceAccess::Impl(item->Parent())->submenu) return;
  QActionEvent changed(QEvent::ActionChanged, impl->action);
  QCoreApplication::sendEvent(FaceAccess::Impl(item->Parent())->submenu, &changed);
}

void face::MakeSubmenu(TMenuItem* item) {
  TMenuItem::Impl* impl = FaceAccess::Impl(item);
  impl->submenu = new ItemMenu;
  impl->submenu->setTitle(impl->action->text());
  impl->action->setMenu(impl->submenu);
}

void face::AppendToSubmenu(TMenuItem* item, TMenuItem* child) {
  FaceAccess::Impl(item)->submenu->addAction(FaceAccess::Impl(child)->action);
}

TMainMenu::Impl* face::NewMenuBar(TMainMenu*) {
  auto* impl = new TMainMenu::Impl;
  impl->bar = new QMenuBar;
  impl->bar->setNativeMenuBar(false);
  return impl;
}

void face::DeleteMenuBar(TMainMenu::Impl* bar) {
  if (bar->bar && !bar->bar->parent()) delete bar->bar;
  delete bar;
}

void face::AppendToBar(TMainMenu* menu, TMenuItem* item) {
  FaceAccess::Impl(menu)->bar->addAction(FaceAccess::Impl(item)->action);
}
