// The menu bar and its items, which can check themselves and form radio groups.
#pragma once

#include <string>
#include <vector>

#include "controls.h"

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* Owner);
  ~TMenuItem() override;

  std::string Caption() const { return caption_; }
  // A caption of "-" makes the item a separator line, which cannot be chosen.
  void SetCaption(const std::string& Caption);
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int GroupIndex);
  bool RadioItem() const { return radio_item_; }
  void SetRadioItem(bool RadioItem);
  // Choosing the item first inverts its own check mark, then runs OnClick.
  bool AutoCheck() const { return auto_check_; }
  void SetAutoCheck(bool AutoCheck);
  bool Checked() const { return checked_; }
  // A radio item that becomes checked unchecks the other radio items of its
  // submenu that have the same GroupIndex.
  void SetChecked(bool Checked);
  std::string Hint() const { return hint_; }
  void SetHint(const std::string& Hint);
  bool IsSeparator() const { return caption_ == "-"; }

  void Add(TMenuItem* Item);
  const std::vector<TMenuItem*>& Items() const { return items_; }
  TMenuItem* Parent() const { return parent_; }

  // Chooses the item as the player does from the menu.
  void Click();
  TNotifyEvent OnClick;

  // The platform's item and submenu: each face of the layer defines it.
  struct Impl;

 private:
  friend struct FaceAccess;
  Impl* impl() const { return impl_; }
  Impl* impl_;  // made and freed through the face
  bool has_submenu_ = false;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  std::string caption_;
  std::string hint_;
  int group_index_ = 0;
  bool radio_item_ = false;
  bool auto_check_ = false;
  bool checked_ = false;
  friend class TMainMenu;
  void EnsureSubmenu();
};

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* Owner);
  ~TMainMenu() override;
  void Add(TMenuItem* Item);
  const std::vector<TMenuItem*>& Items() const { return items_; }
  // The platform's menu bar: each face of the layer defines it.
  struct Impl;

 private:
  friend struct FaceAccess;
  Impl* impl() const { return impl_; }
  Impl* impl_;  // made and freed through the face
  std::vector<TMenuItem*> items_;
};
