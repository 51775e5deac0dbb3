// Controls on the web face: each an element of the page, placed absolutely in
// its parent's element at the layer's pixels (CSS pixels here).
#include <algorithm>
#include <cstdlib>

#include "extctrls.h"
#include "face.h"
#include "face_contract.h"
#include "face_events.h"
#include "page.h"
#include "stdctrls.h"
#include "system.h"
#include "web.h"

namespace {
ByNumber<TControl::Impl> elements;

// A new Impl of type T on a new element of the page of that kind.
template <class T>
T* NewElement(Element kind) {
  T* impl = new T;
  MakeElement(impl, kind);
  return impl;
}

struct ButtonImpl : TControl::Impl {
  void Clicked() override { static_cast<TButton*>(control)->Click(); }
};
struct SpeedButtonImpl : TControl::Impl {
  void Clicked() override { input::Clicked(static_cast<TSpeedButton*>(control)); }
};
struct LabelImpl : TControl::Impl {
  bool own_font = false;
  TFont font;
  std::string text;
  // As wide as its text and as high as its font's line, measured in the font that draws it.
  void SizeToContent() override {
    int m[3] = {};
    kit_measure(CssFont(FontFor(control)).c_str(), text.c_str(), m);
    w = m[0];
    h = m[1];
    unsized = false;
    kit_place(id, x, y, w, h);
  }
};
// The text an element holds now: an edit box's as typed, a button's caption.
std::string ElementText(int id) {
  char* text = kit_text(id);
  std::string result(text);
  std::free(text);
  return result;
}
}  // namespace

// The numbers by the layer's own decimal writer, which the program has
// already: the library's would be a second one in its code.
std::string CssColour(TColor c) {
  return "rgb(" + DecimalText(int(c & 0xFF)) + "," + DecimalText(int((c >> 8) & 0xFF)) + "," +
         DecimalText(int((c >> 16) & 0xFF)) + ")";
}

std::string CssFont(const TFont& font) {
  const int px = font.Height > 0 ? font.Height : kDefaultFontHeight;
  return std::string(font.Style & fsBold ? "bold " : "") + DecimalText(px) + "px \"" + font.Name + "\"";
}

TFont FontFor(TControl* control) {
  if (auto* label = dynamic_cast<TLabel*>(control)) {
    auto* impl = static_cast<LabelImpl*>(FaceAccess::Impl(label));
    if (impl->own_font) return impl->font;
  }
  if (TForm* form = FormOf(control)) return form->Font();
  return TFont{};
}

void MakeElement(TControl::Impl* impl, Element kind) {
  impl->id = kit_make(int(kind));
  elements.Add(impl->id, impl);
}

TControl::Impl* ImplOfElement(int id) { return elements.Find(id); }

TControl::Impl::~Impl() { elements.Remove(id); }

void face::ControlMade(TControl* control) { FaceAccess::Impl(control)->control = control; }
void face::DeleteControl(TControl::Impl* control) { delete control; }

void face::MoveToParent(TControl* control) {
  TControl::Impl* impl = FaceAccess::Impl(control);
  kit_into(impl->id, FaceAccess::Impl(control->Parent())->ContainerId());
  if (FormOf(control)) {
    const TFont font = FontFor(control);
    kit_font(impl->id, CssFont(font).c_str(), CssColour(font.Color).c_str());
  }
  kit_visible(impl->id, control->Visible());
}

face::Bounds face::ControlBounds(const TControl* control) {
  TControl::Impl* impl = FaceAccess::Impl(control);
  if (impl->unsized) impl->SizeToContent();
  return {impl->x, impl->y, impl->w, impl->h};
}

// A size given replaces the one a measure would give.
void face::PlaceControl(TControl* control, int left, int top, int width, int height) {
  TControl::Impl* impl = FaceAccess::Impl(control);
  impl->unsized = false;
  impl->Keep(left, top, width, height);
  kit_place(impl->id, left, top, width, height);
}

void face::ShowControl(TControl* control, bool visible) { kit_visible(FaceAccess::Impl(control)->id, visible); }

bool face::HasFocus(const TWinControl* control) { return kit_is_focused(FaceAccess::Impl(control)->id) != 0; }
void face::Focus(TWinControl* control) { kit_focus(FaceAccess::Impl(control)->id); }

void face::AreaSize(const TWinControl* control, int* width, int* height) {
  if (const auto* form = dynamic_cast<const TForm*>(control)) {
    *width = form->ClientWidth();
    *height = form->ClientHeight();
    return;
  }
  *width = FaceAccess::Impl(control)->w;
  *height = FaceAccess::Impl(control)->h;
}

// ---- labels, buttons, edit boxes ----

TLabel::TLabel(TComponent* Owner) : TControl(Owner, NewElement<LabelImpl>(Element::Label)) {}
std::string TLabel::Caption() const { return static_cast<LabelImpl*>(impl_)->text; }
// The same caption again (the board's counter at every paint) changes nothing:
// no measuring and no relayout of the page.
void TLabel::SetCaption(const std::string& Caption) {
  if (!Caption.empty() && Caption == static_cast<LabelImpl*>(impl_)->text) return;
  static_cast<LabelImpl*>(impl_)->text = Caption;
  kit_set_text(impl_->id, Caption.c_str());
  AdjustSize();
}
void TLabel::SetFont(const TFont& Font) {
  auto* impl = static_cast<LabelImpl*>(impl_);
  impl->own_font = true;
  impl->font = Font;
  kit_font(impl_->id, CssFont(Font).c_str(), CssColour(Font.Color).c_str());
  AdjustSize();
}
// Measured now on a window that shows; on a hidden one when it shows, or when
// the size is asked for before that.
void TLabel::AdjustSize() {
  impl_->unsized = true;
  const TForm* form = FormOf(this);
  if (form && static_cast<const TForm::Impl*>(FaceAccess::Impl(form))->shown) impl_->SizeToContent();
}

void SizeWaiting(const TWinControl* control) {
  for (TControl* c : control->Controls()) {
    TControl::Impl* impl = FaceAccess::Impl(c);
    if (impl->unsized) impl->SizeToContent();
    if (const auto* w = dynamic_cast<const TWinControl*>(c)) SizeWaiting(w);
  }
}

TEdit::TEdit(TComponent* Owner) : TWinControl(Owner, NewElement<TControl::Impl>(Element::Edit)) {}
std::string TEdit::Text() const { return ElementText(impl_->id); }
void TEdit::SetText(const std::string& Text) { kit_set_text(impl_->id, Text.c_str()); }

TButton::TButton(TComponent* Owner) : TWinControl(Owner, NewElement<ButtonImpl>(Element::Button)) {}
std::string TButton::Caption() const { return ElementText(impl_->id); }
void TButton::SetCaption(const std::string& Caption) { kit_set_text(impl_->id, Caption.c_str()); }
// The page's buttons look alike; Enter finds the default through the form.
void TButton::ShowDefault(bool) {}
void TButton::Click() { Clicked(); }

TSpeedButton::TSpeedButton(TComponent* Owner) : TControl(Owner, NewElement<SpeedButtonImpl>(Element::SpeedButton)) {}
std::string TSpeedButton::Caption() const { return ElementText(impl_->id); }
void TSpeedButton::SetCaption(const std::string& Caption) { kit_set_text(impl_->id, Caption.c_str()); }
void TSpeedButton::SetRightToLeft(bool) {}

// ---- panel, bevel, image ----

TPanel::TPanel(TComponent* Owner) : TWinControl(Owner, NewElement<TControl::Impl>(Element::Panel)) {}
TBevel::TBevel(TComponent* Owner) : TControl(Owner, NewElement<TControl::Impl>(Element::Bevel)) {}

TImage::TImage(TComponent* Owner) : TControl(Owner, NewElement<TControl::Impl>(Element::Image)) {}
TImage::~TImage() = default;
// The program's pictures are its icon, shown at its own size.
void TImage::SetPicture(const std::string& Resource) { kit_picture(impl_->id, Resource.c_str()); }

// ---- the timer ----

struct TTimer::Impl {
  int id = 0;
  bool running = false;
};

namespace {
ByNumber<TTimer> timers;
int next_timer = 1;
}  // namespace

TTimer::Impl* face::NewTimer(TTimer* timer) {
  auto* impl = new TTimer::Impl{next_timer++};
  timers.Add(impl->id, timer);
  return impl;
}
void face::StartTimer(TTimer::Impl* timer, int interval) {
  if (timer->running) return;
  timer->running = true;
  kit_start_timer(timer->id, interval);
}
void face::StopTimer(TTimer::Impl* timer) {
  if (!timer->running) return;
  timer->running = false;
  kit_stop_timer(timer->id);
}
void face::DeleteTimer(TTimer::Impl* timer) {
  StopTimer(timer);
  timers.Remove(timer->id);
  delete timer;
}

void TickTimer(int id) {
  if (TTimer* timer = timers.Find(id)) input::Ticked(timer);
}
