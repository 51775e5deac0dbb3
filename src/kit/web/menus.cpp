// Menus on the web face: the window's menu bar and drop-down lists of the page,
// whose marks show the items' own checks.
#include "menus.h"

#include "face.h"
#include "page.h"
#include "web.h"

namespace {
ByNumber<TMenuItem> items;
}  // namespace

TMenuItem* MenuItemOf(int id) { return items.Find(id); }

TMenuItem::Impl* face::NewMenuItem(TMenuItem* item) {
  auto* impl = new TMenuItem::Impl;
  impl->id = kit_menu_item();
  items.Add(impl->id, item);
  return impl;
}
void face::DeleteMenuItem(TMenuItem::Impl* item) {
  items.Remove(item->id);
  delete item;
}

namespace {
// A radio item, one that checks itself or stands checked, or a plain item (a
// screen reader names the kind, and a plain one has no state to read).
int KindOf(const TMenuItem* item) {
  if (item->RadioItem()) return kMenuRadio;
  if (item->AutoCheck() || item->Checked()) return kMenuCheck;
  return kMenuPlain;
}
}  // namespace

// The page hears only of a change it shows (not of a hint or a group).
void face::ShowMenuItem(TMenuItem* item) {
  TMenuItem::Impl& shown = *FaceAccess::Impl(item);
  if (shown.told && shown.caption == item->Caption() && shown.checked == item->Checked() && shown.kind == KindOf(item))
    return;
  shown.told = true;
  shown.caption = item->Caption();
  shown.checked = item->Checked();
  shown.kind = KindOf(item);
  kit_menu_state(shown.id, shown.caption.c_str(), shown.checked, shown.kind);
}
// The page makes an item's list when its first item is attached: submenus are the shared default's nothing.
void face::AppendToSubmenu(TMenuItem* item, TMenuItem* child) {
  kit_attach(FaceAccess::Impl(item)->id, FaceAccess::Impl(child)->id);
}

TMainMenu::Impl* face::NewMenuBar(TMainMenu* menu) {
  auto* impl = new TMainMenu::Impl;
  impl->owner = menu;
  return impl;
}
void face::DeleteMenuBar(TMainMenu::Impl* bar) { delete bar; }

// The bar stands in the window: made when the window takes the menu.
void TMainMenu::Impl::Build() {
  if (bar || !window) return;
  bar = kit_menu_bar(window);
  for (TMenuItem* item : owner->Items()) kit_attach(bar, FaceAccess::Impl(item)->id);
}

void face::AppendToBar(TMainMenu* menu, TMenuItem* item) {
  if (FaceAccess::Impl(menu)->bar) kit_attach(FaceAccess::Impl(menu)->bar, FaceAccess::Impl(item)->id);
}
