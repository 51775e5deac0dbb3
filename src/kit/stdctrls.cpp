// What every face's standard controls do alike.
#include "stdctrls.h"

#include "events.h"
#include "face.h"
#include "face_contract.h"

TLabel::TLabel(TComponent* Owner) : TControl(Owner, face::NewLabel()) {}
// The same caption again (the board's counter at every paint) changes nothing:
// no measuring and no repaint.
void TLabel::SetCaption(const std::string& Caption) {
  // An empty caption is never skipped, even on a new label whose caption_ is already empty, so the
  // face still receives the text and the label is measured.
  if (!Caption.empty() && Caption == caption_) return;
  caption_ = Caption;
  face::ShowLabelText(this);
  AdjustSize();
}
void TLabel::SetFont(const TFont& Font) {
  // The font goes to the face first, because the size is then measured in it.
  face::SetLabelFont(this, Font);
  AdjustSize();
}
void TLabel::AdjustSize() { face::SizeLabel(this); }

TEdit::TEdit(TComponent* Owner) : TWinControl(Owner, face::NewEdit()) {}
std::string TEdit::Text() const { return face::EditText(this); }
void TEdit::SetText(const std::string& Text) { face::SetEditText(this, Text); }

TButton::TButton(TComponent* Owner) : TWinControl(Owner, face::NewButton(this)) {}
void TButton::SetCaption(const std::string& Caption) {
  // Stored before the face is told, since the face reads the text back through Caption().
  caption_ = Caption;
  face::ShowButtonCaption(this);
}
void TButton::Click() { face::PressButton(this); }

TSpeedButton::TSpeedButton(TComponent* Owner) : TControl(Owner, face::NewSpeedButton(this)) {}
void TSpeedButton::SetCaption(const std::string& Caption) {
  caption_ = Caption;
  face::ShowSpeedButtonCaption(this);
}
void TSpeedButton::SetRightToLeft(bool RightToLeft) { face::SetSpeedButtonRightToLeft(this, RightToLeft); }

void TLabel::SetParent(TWinControl* Parent) {
  // The parent comes first: it leads to the form, whose font measures a label without its own.
  TControl::SetParent(Parent);
  AdjustSize();
}

void TButton::SetDefault(bool Default) {
  face::ShowDefaultButton(this, Default);
  // A button not yet on a form has nowhere to register, so its parent must be set before this.
  if (TForm* f = FormOf(this)) f->SetDefaultButton(Default ? this : nullptr);
}

void TButton::SetCancel(bool Cancel) {
  if (TForm* f = FormOf(this)) f->SetCancelButton(Cancel ? this : nullptr);
}
