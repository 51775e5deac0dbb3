// Menus on the Windows face: a real menu bar, its items radio-checked by the platform.
#include "menus.h"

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

TMenuItem::TMenuItem(TComponent* Owner) : TComponent(Owner), impl_(std::make_unique<Impl>()) {
  impl_->id = next_id++;
  items.Add(impl_->id, this);
}

TMenuItem::~TMenuItem() {
  items.Remove(impl_->id);
  if (impl_->owner && IsMenu(impl_->owner)) {
    const int at = PositionIn(impl_->owner, impl_->id);
    if (at >= 0) RemoveMenu(impl_->owner, UINT(at), MF_BYPOSITION);
  }
  if (impl_->submenu && IsMenu(impl_->submenu)) DestroyMenu(impl_->submenu);
}

// The platform's line for the item shows the item's own state: the check is never the menu's.
void TMenuItem::Refresh() {
  if (!impl_->owner) return;
  const int at = PositionIn(impl_->owner, impl_->id);
  if (at < 0) return;
  std::wstring caption = Wide(caption_);
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
  info.fType = IsSeparator() ? MFT_SEPARATOR : (radio_item_ ? MFT_RADIOCHECK : 0);
  info.fState = checked_ ? MFS_CHECKED : MFS_UNCHECKED;
  info.dwTypeData = IsSeparator() ? nullptr : caption.data();
  info.hSubMenu = impl_->submenu;
  SetMenuItemInfoW(impl_->owner, UINT(at), TRUE, &info);
  if (TForm* form = FormOf(this); form && FaceAccess::Impl(form)->hwnd) DrawMenuBar(FaceAccess::Impl(form)->hwnd);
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

void TMenuItem::EnsureSubmenu() {
  if (impl_->submenu) return;
  impl_->submenu = CreatePopupMenu();
  Refresh();
}

void TMenuItem::AttachItem(TMenuItem* Item) { Append(impl_->submenu, Item->impl_.get()); }

TMainMenu::TMainMenu(TComponent* Owner) : TComponent(Owner), impl_(std::make_unique<Impl>()) {
  impl_->bar = CreateMenu();
}
TMainMenu::~TMainMenu() {
  if (impl_->window && IsWindow(impl_->window)) SetMenu(impl_->window, nullptr);
  // Each item destroys its own submenu: the bar lets go of them first.
  if (IsMenu(impl_->bar))
    for (int n = GetMenuItemCount(impl_->bar); n > 0; --n) RemoveMenu(impl_->bar, 0, MF_BYPOSITION);
  DestroyMenu(impl_->bar);
}

void TMainMenu::AttachItem(TMenuItem* Item) { Append(impl_->bar, Item->impl_.get()); }
