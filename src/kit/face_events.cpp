// What each event a face reports does, the same on every face (face_events.h).
#include "face_events.h"

#include "application.h"
#include "events.h"
#include "face.h"
#include "face_contract.h"
#include "forms.h"
#include "menus.h"
#include "stdctrls.h"
#include "timer.h"

void input::Activated(TForm* form) {
  if (form->activated_) return;
  // Set before the handler runs, so an activation reported while OnActivate is still running
  // returns above instead of raising it again.
  form->activated_ = true;
  if (form->OnActivate) Dispatch([&] { form->OnActivate(form); });
}

void input::Pressed(TForm* form, TMouseButton button, TShiftState shift, int x, int y) {
  if (form->OnMouseDown) Dispatch([&] { form->OnMouseDown(form, button, shift, x, y); });
}

bool input::KeyPressed(TForm* form, DialogKey key, TControl* focused) {
  TButton* button = nullptr;
  if (key == DialogKey::Enter) {
    // A null focus or a control of another kind casts to null, which lets the default button take
    // Enter.
    button = dynamic_cast<TButton*>(focused);
    if (!button) button = form->DefaultButton();
  } else {
    button = form->CancelButton();
  }
  if (!button) return false;
  button->Click();
  return true;
}

bool input::CloseRequested(TForm* form) {
  if (form->in_modal_loop_) {
    // Storing mrCancel also wakes the modal loop; ShowModal then hides the form and returns that
    // result.
    form->SetModalResult(mrCancel);  // the close box of a modal window cancels it
    return false;
  }
  WindowLost(form);
  return true;
}

// Realign alone, as ApplySize would also push the kept client size back onto the window.
void input::AreaResized(TForm* form) { form->Realign(); }

void input::WindowLost(TForm* form) {
  if (Application->MainForm() == form) face::EndMainLoop();
}

// Hands the button's modal result to its window, then runs OnClick.
void input::ButtonClicked(TButton* button) {
  // The result is stored before OnClick, so the handler can still replace it; a button with mrNone
  // leaves the form's result as it was.
  if (button->ModalResult() != mrNone)
    if (TForm* f = FormOf(button)) f->SetModalResult(button->ModalResult());
  if (button->OnClick) Dispatch([&] { button->OnClick(button); });
}

void input::Clicked(TSpeedButton* button) {
  if (button->OnClick) Dispatch([&] { button->OnClick(button); });
}

void input::Chosen(TMenuItem* item) { item->Click(); }

void input::Ticked(TTimer* timer) {
  if (timer->Enabled() && timer->OnTimer) Dispatch([&] { timer->OnTimer(timer); });
}
