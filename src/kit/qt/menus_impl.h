// Qt side of the menus: actions that mirror their item's check, and submenus
// that draw every item's check mark from the item itself.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyleOptionMenuItem>

#include "menus.h"

// Its check is the item's: Qt's flip on a choice is undone before the item acts.
class ItemAction : public QAction {
 public:
  explicit ItemAction(TMenuItem* item) : item_(item) {}
  TMenuItem* item() const { return item_; }

 private:
  TMenuItem* item_;
};

class ItemMenu : public QMenu {
 public:
  // How the menu draws (and sizes) the action's line.
  QStyleOptionMenuItem Drawn(const QAction* action) const {
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    return option;
  }

 protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

struct TMenuItem::Impl {
  ItemAction* action = nullptr;
  ItemMenu* submenu = nullptr;
};

struct TMainMenu::Impl {
  QPointer<QMenuBar> bar;
};
