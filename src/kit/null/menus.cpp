// The null face's menus: the lines of a bar and its submenus as last shown.
#include "null.h"

// Keeps a copy of each item's caption and marks, and links a bar and its top-level items both
// ways. Either side can be deleted first, because each delete removes the other's pointer to it.
TMenuItem::Impl* face::NewMenuItem(TMenuItem* item) {
  auto* impl = new TMenuItem::Impl;
  impl->item = item;
  return impl;
}
void face::DeleteMenuItem(TMenuItem::Impl* item) {
  // Only a top-level item has a bar; a submenu's item has nothing to unlink here.
  if (item->bar) std::erase(FaceAccess::Impl(item->bar)->items, item->item);
  delete item;
}
void face::ShowMenuItem(TMenuItem* item) {
  TMenuItem::Impl* impl = FaceAccess::Impl(item);
  impl->caption = item->Caption();
  impl->checked = item->Checked();
  impl->radio = item->RadioItem();
}
void face::AppendToSubmenu(TMenuItem* item, TMenuItem* child) { FaceAccess::Impl(child)->parent = item; }

TMainMenu::Impl* face::NewMenuBar(TMainMenu* menu) {
  auto* impl = new TMainMenu::Impl;
  impl->menu = menu;
  return impl;
}
void face::DeleteMenuBar(TMainMenu::Impl* bar) {
  for (TMenuItem* item : bar->items) FaceAccess::Impl(item)->bar = nullptr;
  delete bar;
}
void face::AppendToBar(TMainMenu* menu, TMenuItem* item) {
  FaceAccess::Impl(menu)->items.push_back(item);
  FaceAccess::Impl(item)->bar = menu;
}
