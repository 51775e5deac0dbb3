// Menus on the Windows face: a real menu bar, its items radio-checked by the platform.
#include "menus.h"

#include "face.h"
#include "face_contract.h"
#include "win32.h"

namespace {
ByNumber<TMenuItem, UINT> items;
UINT next_id = 100;

// Where the item with this identifier stands in the menu, or -1.
int PositionIn(HMENU menu, UINT id) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID;
    if (GetMenuItemInfoW(menu, UINT(i), TRUE, &info) && info.wID == id) return i;
  }
  return -1;
}
}  // namespace

TMenuItem* MenuItemOf(UINT id) { return items.Find(id); }

TMenuItem::Impl* face::NewMenuItem(TMenuItem* item) {
  auto* impl = new TMenuItem::Impl;
  impl->id = next_id++;
  items.Add(impl->id, item);
  return impl;
}

void face::DeleteMenuItem(TMenuItem::Impl* item) {
  items.Remove(item->id);
  if (item->owner && IsMenu(item->owner)) {
    const int at = PositionIn(item->owner, item->id);
    if (at >= 0) RemoveMenu(item->owner, UINT(at), MF_BYPOSITION);
  }
  if (item->submenu && IsMenu(item->submenu)) DestroyMenu(item->submenu);
  delete item;
}

// The platform's line for the item shows the item's own state: the check is never the menu's.
void face::ShowMenuItem(TMenuItem* item) {
  TMenuItem::Impl* impl = FaceAccess::Impl(item);
  if (!impl->owner) return;
  const int at = PositionIn(impl->owner, impl->id);
  if (at < 0) return;
  std::wstring caption = Wide(item->Caption());
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
  info.fType = item->IsSeparator() ? MFT_SEPARATOR : (item->RadioItem() ? MFT_RADIOCHECK : 0);
  info.fState = item->Checked() ? MFS_CHECKED : MFS_UNCHECKED;
  info.dwTypeData = item->IsSeparator() ? nullptr : caption.data();
  info.hSubMenu = impl->submenu;
  SetMenuItemInfoW(impl->owner, UINT(at), TRUE, &info);
  if (TForm* form = FormOf(item); form && FaceAccess::Impl(form)->hwnd) DrawMenuBar(FaceAccess::Impl(form)->hwnd);
}

namespace {
void Append(HMENU menu, TMenuItem::Impl* impl) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
  info.wID = impl->id;
  wchar_t empty[] = L"";
  info.dwTypeData = empty;
  InsertMenuItemW(menu, UINT(GetMenuItemCount(menu)), TRUE, &info);
  impl->owner = menu;
}
}  // namespace

void face::MakeSubmenu(TMenuItem* item) {
  FaceAccess::Impl(item)->submenu = CreatePopupMenu();
  ShowMenuItem(item);
}

void face::AppendToSubmenu(TMenuItem* item, TMenuItem* child) {
  Append(FaceAccess::Impl(item)->submenu, FaceAccess::Impl(child));
}

TMainMenu::Impl* face::NewMenuBar(TMainMenu*) {
  auto* impl = new TMainMenu::Impl;
  impl->bar = CreateMenu();
  return impl;
}

void face::DeleteMenuBar(TMainMenu::Impl* bar) {
  if (bar->window && IsWindow(bar->window)) SetMenu(bar->window, nullptr);
  // Each item destroys its own submenu: the bar lets go of them first.
  if (IsMenu(bar->bar))
    for (int n = GetMenuItemCount(bar->bar); n > 0; --n) RemoveMenu(bar->bar, 0, MF_BYPOSITION);
  DestroyMenu(bar->bar);
  delete bar;
}

void face::AppendToBar(TMainMenu* menu, TMenuItem* item) {
  Append(FaceAccess::Impl(menu)->bar, FaceAccess::Impl(item));
}
