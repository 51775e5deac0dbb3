// The form: what it keeps (caption, sizes, colour, font, menu, modal result) and
// the order of a showing, the same on every face; its window is the face's.
#include "forms.h"

#include <algorithm>

#include "application.h"
#include "events.h"
#include "face.h"
#include "face_contract.h"
#include "stdctrls.h"

TForm::TForm(TComponent* Owner) : TWinControl(Owner, face::NewForm()), canvas_(this) {
  face::MakeFormWindow(this);
  // A new window has the fixed single frame, the button face's colour and the form's font.
  SetBorderStyle(bsSingle);
  SetColor(clBtnFace);
  SetFont(font_);
}

// The components go while the form is whole: each control's Impl is freed before
// the form's window, and the form's own Impl last (~TControl).
TForm::~TForm() {
  DestroyComponents();
  face::DeleteFormWindow(this);
}

void TForm::SetCaption(const std::string& Caption) {
  caption_ = Caption;
  face::ShowFormCaption(this);
}

int TForm::ClientWidth() const {
  int width = 0, height = 0;
  face::FormClientSize(this, &width, &height);
  return width;
}
int TForm::ClientHeight() const {
  int width = 0, height = 0;
  face::FormClientSize(this, &width, &height);
  return height;
}
void TForm::SetClientWidth(int Width) {
  client_width_ = std::max(Width, 0);
  ApplySize();
}
void TForm::SetClientHeight(int Height) {
  client_height_ = std::max(Height, 0);
  ApplySize();
}
void TForm::ApplySize() {
  face::SizeForm(this, client_width_, client_height_);
  Realign();
}

int TForm::Width() const {
  int width = 0, height = 0;
  face::FormOuterSize(this, &width, &height);
  return width;
}
int TForm::Height() const {
  int width = 0, height = 0;
  face::FormOuterSize(this, &width, &height);
  return height;
}

void TForm::SetBorderStyle(TBorderStyle Style) { face::SetFormBorder(this, Style); }

void TForm::SetColor(TColor Color) {
  color_ = Color;
  face::ShowFormColor(this);
}

void TForm::SetFont(const TFont& Font) {
  font_ = Font;
  face::SetFormFont(this, Font);
}

void TForm::SetIcon(const std::string& Resource) { face::SetFormIcon(this, Resource); }

// The bar takes its rows from the client area's window: the outer size follows.
void TForm::SetMenu(TMainMenu* Menu) {
  menu_ = Menu;
  face::ShowFormMenu(this);
  ApplySize();
}

void TForm::CenterOnScreen() { face::CenterForm(this); }

namespace {
// The label a box is read by: the visible one that ends left of it and shares
// part of its row, the nearest such, as a dialog lays out its boxes.
const TLabel* LabelBefore(const TControl* box) {
  const TLabel* best = nullptr;
  for (const TControl* c : box->Parent()->Controls()) {
    const auto* label = dynamic_cast<const TLabel*>(c);
    if (!label || !label->Visible()) continue;
    if (label->Left() + label->Width() > box->Left() || label->Top() + label->Height() <= box->Top() ||
        label->Top() >= box->Top() + box->Height())
      continue;
    if (!best || label->Left() + label->Width() > best->Left() + best->Width()) best = label;
  }
  return best;
}

// Every edit box within, at any depth, is named for a screen reader by its
// label; the labels that name one are noted.
void NameBoxes(const TWinControl* parent, std::vector<const TLabel*>* naming) {
  for (TControl* c : parent->Controls()) {
    if (auto* edit = dynamic_cast<TEdit*>(c)) {
      const TLabel* label = LabelBefore(edit);
      face::SetReaderName(edit, label ? label->Caption() : std::string());
      if (label) naming->push_back(label);
    }
    if (auto* inner = dynamic_cast<TWinControl*>(c)) NameBoxes(inner, naming);
  }
}

// A label's place in the window, for the reading order.
struct PlacedLabel {
  int top, left;
  TLabel* label;
};
void CollectText(const TWinControl* parent, int left, int top, const std::vector<const TLabel*>& naming,
                 std::vector<PlacedLabel>* text) {
  for (TControl* c : parent->Controls()) {
    if (!c->Visible()) continue;
    auto* label = dynamic_cast<TLabel*>(c);
    if (label && !label->Caption().empty() && std::find(naming.begin(), naming.end(), label) == naming.end())
      text->push_back({top + c->Top(), left + c->Left(), label});
    if (auto* inner = dynamic_cast<TWinControl*>(c)) CollectText(inner, left + c->Left(), top + c->Top(), naming, text);
  }
}

// A dialog's own text, which a screen reader reads as it opens: its visible
// labels that name no box, row by row and across each row. A reader would
// skip the short lines of such a text if it had to find them itself.
std::vector<TLabel*> DialogText(const TForm* form, const std::vector<const TLabel*>& naming) {
  std::vector<PlacedLabel> placed;
  CollectText(form, 0, 0, naming, &placed);
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedLabel& a, const PlacedLabel& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  std::vector<TLabel*> text;
  for (const PlacedLabel& p : placed) text.push_back(p.label);
  return text;
}
}  // namespace

void TForm::Show() {
  if (!shown_before_) {
    shown_before_ = true;
    if (position_ == poScreenCenter) CenterOnScreen();
    // The first opening puts the controls in their tab order and focuses the first.
    const std::vector<TWinControl*> order = TabOrdered();
    face::OrderForTab(this, order);
    if (!order.empty()) face::KeepFocus(this, order.front());
  }
  face::ShowForm(this);
  // Once shown, as a label waiting for its font has its size only then.
  std::vector<const TLabel*> naming;
  NameBoxes(this, &naming);
  // The main window's labels are its live counters, not a text to read out.
  if (Application->MainForm() != this) face::DescribeWindow(this, DialogText(this, naming));
}

void TForm::Hide() { face::HideForm(this); }
void TForm::Close() { face::CloseForm(this); }

TModalResult TForm::ShowModal() {
  modal_result_ = mrNone;
  face::BeginModal(this);
  Show();
  in_modal_loop_ = true;
  face::RunModalLoop(this);
  in_modal_loop_ = false;
  // The others first, so that the activation goes back to them.
  face::EndModal(this);
  Hide();
  return modal_result_;
}

void TForm::DoCreate() {
  if (OnCreate) Dispatch([&] { OnCreate(this); });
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
  if (Result != mrNone && in_modal_loop_) face::WakeModalLoop(this);
}

namespace {
TScreen screen_instance;
}  // namespace
TScreen* Screen = &screen_instance;

int TScreen::Width() const { return face::ScreenWidth(); }
int TScreen::Height() const { return face::ScreenHeight(); }
