// Labels, edit boxes, push buttons and the panel's speed button.
#pragma once

#include <string>

#include "controls.h"
#include "forms.h"

// A label that sizes itself to its text.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* Owner);
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& Caption);
  // A font of the label's own instead of its window's.
  void SetFont(const TFont& Font);
  void SetParent(TWinControl* Parent) override;

 private:
  std::string caption_;
  void AdjustSize();
};

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* Owner);
  std::string Text() const;
  void SetText(const std::string& Text);
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* Owner);
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& Caption);
  // Pressed by Enter wherever the focus is not on another push button.
  void SetDefault(bool Default);
  // Pressed by Escape.
  void SetCancel(bool Cancel);
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult Result) { modal_result_ = Result; }
  // Presses the button: hands its modal result to its window, then runs OnClick.
  void Click();
  TNotifyEvent OnClick;

 private:
  std::string caption_;
  TModalResult modal_result_ = mrNone;
};

// A flat-standing button that never takes the focus.
class TSpeedButton : public TControl {
 public:
  explicit TSpeedButton(TComponent* Owner);
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& Caption);
  void SetRightToLeft(bool RightToLeft);
  TNotifyEvent OnClick;

 private:
  std::string caption_;
};
