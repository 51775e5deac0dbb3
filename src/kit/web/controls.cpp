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
  void Clicked() override { input::ButtonClicked(static_cast<TButton*>(control)); }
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
  c = ColorToRGB(c);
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

void face::SetReaderName(TWinControl* control, const std::string& name) {
  kit_reader_name(FaceAccess::Impl(control)->id, name.c_str());
}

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

TControl::Impl* face::NewLabel() { return NewElement<LabelImpl>(Element::Label); }
void face::ShowLabelText(TLabel* label) {
  auto* impl = static_cast<LabelImpl*>(FaceAccess::Impl(label));
  impl->text = label->Caption();
  kit_set_text(impl->id, impl->text.c_str());
}
void face::SetLabelFont(TLabel* label, const TFont& font) {
  auto* impl = static_cast<LabelImpl*>(FaceAccess::Impl(label));
  impl->own_font = true;
  impl->font = font;
  kit_font(impl->id, CssFont(font).c_str(), CssColour(font.Color).c_str());
}
// Measured now on a window that shows; on a hidden one when it shows, or when
// the size is asked for before that.
void face::SizeLabel(TLabel* label) {
  TControl::Impl* impl = FaceAccess::Impl(label);
  impl->unsized = true;
  const TForm* form = FormOf(label);
  if (form && static_cast<const TForm::Impl*>(FaceAccess::Impl(form))->shown) impl->SizeToContent();
}

void SizeWaiting(const TWinControl* control) {
  for (TControl* c : control->Controls()) {
    TControl::Impl* impl = FaceAccess::Impl(c);
    if (impl->unsized) impl->SizeToContent();
    if (const auto* w = dynamic_cast<const TWinControl*>(c)) SizeWaiting(w);
  }
}

TControl::Impl* face::NewEdit() { return NewElement<TControl::Impl>(Element::Edit); }
std::string face::EditText(const TEdit* edit) { return ElementText(FaceAccess::Impl(edit)->id); }
void face::SetEditText(TEdit* edit, const std::string& text) { kit_set_text(FaceAccess::Impl(edit)->id, text.c_str()); }

// The page's buttons look alike (Enter finds the default through the form), and
// the page presses them as the program's own Click does: no hooks of their own for either.
TControl::Impl* face::NewButton(TButton*) { return NewElement<ButtonImpl>(Element::Button); }
void face::ShowButtonCaption(TButton* button) { kit_set_text(FaceAccess::Impl(button)->id, button->Caption().c_str()); }

TControl::Impl* face::NewSpeedButton(TSpeedButton*) { return NewElement<SpeedButtonImpl>(Element::SpeedButton); }
void face::ShowSpeedButtonCaption(TSpeedButton* button) {
  kit_set_text(FaceAccess::Impl(button)->id, button->Caption().c_str());
}

// ---- panel, bevel, image ----

TControl::Impl* face::NewPanel() { return NewElement<TControl::Impl>(Element::Panel); }
TControl::Impl* face::NewBevel() { return NewElement<TControl::Impl>(Element::Bevel); }
TControl::Impl* face::NewImage() { return NewElement<TControl::Impl>(Element::Image); }
// The program's pictures are its icon, shown at its own size.
void face::ShowPicture(TImage* image, const std::string& resource) {
  kit_picture(FaceAccess::Impl(image)->id, resource.c_str());
}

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
