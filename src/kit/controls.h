// Components, controls and the events they raise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics.h"

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys and mouse buttons held during an event, and the double-click mark.
enum TShiftFlag : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};
using TShiftState = unsigned;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

enum TAlign { alNone, alTop, alClient };

// A component is owned by another and destroyed with it.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  // Destroys every component this one owns, the last created first.
  void DestroyComponents();
  int Tag() const { return tag_; }
  void SetTag(int Tag) { tag_ = Tag; }

 protected:
  // Told when a component this one owns goes, alone or with the rest.
  virtual void OwnedRemoved(TComponent*) {}

 private:
  TComponent* owner_;
  std::vector<TComponent*> owned_;
  int tag_ = 0;
};

class TWinControl;

// A visible piece of a window, standing on an object of the platform's that the window owns.
class TControl : public TComponent {
 public:
  // The platform's object behind the control: each face of the layer defines it.
  struct Impl;
  TControl(TComponent* Owner, Impl* Impl);
  ~TControl() override;

  virtual void SetParent(TWinControl* Parent);
  TWinControl* Parent() const { return parent_; }

  int Left() const;
  int Top() const;
  virtual int Width() const;
  virtual int Height() const;
  void SetLeft(int Left);
  void SetTop(int Top);
  virtual void SetWidth(int Width);
  virtual void SetHeight(int Height);
  void SetBounds(int Left, int Top, int Width, int Height);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool Visible);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign Align);

 protected:
  // The face's native control; the face reaches another object's through FaceAccess.
  Impl* impl() const { return impl_; }
  Impl* impl_;

 private:
  friend struct FaceAccess;
  TWinControl* parent_ = nullptr;
  bool visible_ = true;
  TAlign align_ = alNone;
  friend class TWinControl;  // lays its children out
};

// A control that holds other controls, can take the focus and has a place in the tab order.
class TWinControl : public TControl {
 public:
  using TControl::TControl;
  ~TWinControl() override;

  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int TabOrder) { tab_order_ = TabOrder; }
  bool Focused() const;
  void SetFocus();

  // Lays out the aligned children after a size change.
  void Realign();
  const std::vector<TControl*>& Controls() const { return controls_; }
  // The controls within (at any depth) that have a tab order, in that order.
  std::vector<TWinControl*> TabOrdered() const;

 private:
  friend class TControl;
  friend class TFormCanvas;  // clips to a form's client area
  std::vector<TControl*> controls_;
  int tab_order_ = -1;
};
