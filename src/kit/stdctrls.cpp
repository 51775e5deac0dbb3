// What every face's standard controls do alike.
#include "stdctrls.h"

#include "events.h"
#include "face_contract.h"
#include "face_events.h"

void TLabel::SetParent(TWinControl* Parent) {
  TControl::SetParent(Parent);
  AdjustSize();
}

void TButton::SetDefault(bool Default) {
  ShowDefault(Default);
  if (TForm* f = FormOf(this)) f->SetDefaultButton(Default ? this : nullptr);
}

void TButton::SetCancel(bool Cancel) {
  if (TForm* f = FormOf(this)) f->SetCancelButton(Cancel ? this : nullptr);
}

// Hands the button's modal result to its window, then runs OnClick.
void TButton::Clicked() {
  if (modal_result_ != mrNone)
    if (TForm* f = FormOf(this)) f->SetModalResult(modal_result_);
  if (OnClick) Dispatch([&] { OnClick(this); });
}

void input::Clicked(TSpeedButton* button) {
  if (button->OnClick) Dispatch([&] { button->OnClick(button); });
}
