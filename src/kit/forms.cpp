// What every face's forms do alike: the client size asked for, creation,
// activation, presses, the dialog keys and closing.
#include "forms.h"

#include <algorithm>

#include "application.h"
#include "events.h"
#include "face.h"
#include "face_contract.h"

TForm* FormOf(TComponent* component) {
  for (TComponent* o = component; o; o = o->Owner())
    if (auto* f = dynamic_cast<TForm*>(o)) return f;
  return nullptr;
}

void TForm::SetClientWidth(int Width) {
  client_width_ = std::max(Width, 0);
  ApplySize();
}
void TForm::SetClientHeight(int Height) {
  client_height_ = std::max(Height, 0);
  ApplySize();
}

void TForm::TakeDefaults() {
  SetBorderStyle(bsSingle);
  SetColor(clBtnFace);
  SetFont(font_);
}

void TForm::Show() {
  if (!shown_before_) {
    shown_before_ = true;
    if (position_ == poScreenCenter) CenterOnScreen();
    // The first opening puts the controls in their tab order and focuses the first.
    const std::vector<TWinControl*> order = TabOrdered();
    OrderForTab(order);
    if (!order.empty()) KeepFocus(order.front());
  }
  ShowNative();
}

TModalResult TForm::ShowModal() {
  modal_result_ = mrNone;
  BeginModal();
  Show();
  in_modal_loop_ = true;
  RunModalLoop();
  in_modal_loop_ = false;
  // The others first, so that the activation goes back to them.
  EndModal();
  Hide();
  return modal_result_;
}

void TForm::DoCreate() {
  if (OnCreate) Dispatch([&] { OnCreate(this); });
}

void input::Activated(TForm* form) {
  if (form->activated_) return;
  form->activated_ = true;
  if (form->OnActivate) Dispatch([&] { form->OnActivate(form); });
}

void input::Pressed(TForm* form, TMouseButton button, TShiftState shift, int x, int y) {
  if (form->OnMouseDown) Dispatch([&] { form->OnMouseDown(form, button, shift, x, y); });
}

bool input::KeyPressed(TForm* form, DialogKey key, TControl* focused) {
  TButton* button = nullptr;
  if (key == DialogKey::Enter) {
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
    form->SetModalResult(mrCancel);  // the close box of a modal window cancels it
    return false;
  }
  WindowLost(form);
  return true;
}

void input::WindowLost(TForm* form) {
  if (Application->MainForm() == form) face::EndMainLoop();
}

// Only the part of the bitmap that the client area holds is kept.
void TFormCanvas::Draw(int X, int Y, TBitmap* Bitmap) {
  int width = 0, height = 0;
  face::AreaSize(form_, &width, &height);
  const int x1 = std::max(X, 0), y1 = std::max(Y, 0);
  const int x2 = std::min(X + Bitmap->Width(), width), y2 = std::min(Y + Bitmap->Height(), height);
  face::KeepFormCopy(form_, x1, y1, std::max(x2 - x1, 0), std::max(y2 - y1, 0), Bitmap, x1 - X, y1 - Y);
}

void TForm::SetModalResult(TModalResult Result) {
  modal_result_ = Result;
  if (Result != mrNone) WakeModalLoop();
}

namespace {
TScreen screen_instance;
}  // namespace
TScreen* Screen = &screen_instance;

int TScreen::Width() const { return face::ScreenWidth(); }
int TScreen::Height() const { return face::ScreenHeight(); }
