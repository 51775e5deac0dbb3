// The null face's windows: each a framed rectangle of the null screen with its
// client area and the last copy made into it; the shown ones stack in the order
// they were shown, the latest on top and active.
#include <algorithm>

#include "face_events.h"
#include "null.h"

namespace {
std::vector<TForm*> shown;  // bottom to top
TForm* active = nullptr;
TWinControl* focused = nullptr;  // in the active window

int OuterWidth(const TForm::Impl* impl) { return impl->client_w + 2 * null::kBorder; }
int OuterHeight(const TForm::Impl* impl) {
  return impl->client_h + null::kCaption + (impl->menu ? null::kMenuBar : 0) + 2 * null::kBorder;
}
}  // namespace

TForm* null::ActiveForm() { return active; }
TWinControl* null::FocusedControl() { return active ? focused : nullptr; }

void null::Activate(TForm* form) {
  if (active == form) return;
  if (active && focused && FormOf(focused) == active) FaceAccess::Impl(active)->kept_focus = focused;
  active = form;
  focused = form ? FaceAccess::Impl(form)->kept_focus : nullptr;
  if (form) Post([form] { input::Activated(form); });
}

void null::FocusControl(TWinControl* control) {
  TForm* form = FormOf(control);
  if (!form) return;
  FaceAccess::Impl(form)->kept_focus = control;
  if (form == active) focused = control;
}

void null::ControlGone(TControl* control) {
  if (focused == control) focused = nullptr;
  if (active == control) active = nullptr;
}

TControl::Impl* face::NewForm() { return new TForm::Impl; }
void face::MakeFormWindow(TForm*) {}
// The focus and the activation it held go with the control (ControlGone).
void face::DeleteFormWindow(TForm* form) { std::erase(shown, form); }

TForm::Impl* TForm::impl() const { return static_cast<Impl*>(TControl::impl()); }

void face::ShowFormCaption(TForm* form) { FaceAccess::Impl(form)->title = form->Caption(); }

void face::FormClientSize(const TForm* form, int* width, int* height) {
  *width = FaceAccess::Impl(form)->client_w;
  *height = FaceAccess::Impl(form)->client_h;
}
void face::FormOuterSize(const TForm* form, int* width, int* height) {
  *width = OuterWidth(FaceAccess::Impl(form));
  *height = OuterHeight(FaceAccess::Impl(form));
}
void face::SizeForm(TForm* form, int width, int height) {
  FaceAccess::Impl(form)->client_w = width;
  FaceAccess::Impl(form)->client_h = height;
}

void face::SetFormBorder(TForm* form, TBorderStyle style) { FaceAccess::Impl(form)->border = style; }
void face::ShowFormColor(TForm* form) { FaceAccess::Impl(form)->brush = form->Color(); }

void face::ShowFormMenu(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  if (impl->menu) FaceAccess::Impl(impl->menu)->form = nullptr;
  impl->menu = form->Menu();
  if (impl->menu) FaceAccess::Impl(impl->menu)->form = form;
}

void face::CenterForm(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  impl->bounds.x = CentredAt(null::kScreenWidth, OuterWidth(impl));
  impl->bounds.y = CentredAt(null::kScreenHeight, OuterHeight(impl));
}

void face::OrderForTab(TForm* form, const std::vector<TWinControl*>& order) {
  FaceAccess::Impl(form)->tab_order = order;
}
void face::KeepFocus(TForm* form, TWinControl* control) { FaceAccess::Impl(form)->kept_focus = control; }

void face::ShowForm(TForm* form) {
  FaceAccess::Impl(form)->shown = true;
  std::erase(shown, form);
  shown.push_back(form);
  null::Activate(form);
}

// The window below it, if it takes input, is the active one then.
void face::HideForm(TForm* form) {
  FaceAccess::Impl(form)->shown = false;
  std::erase(shown, form);
  if (null::ActiveForm() != form) return;
  TForm* below = shown.empty() ? nullptr : shown.back();
  null::Activate(below && FaceAccess::Impl(below)->enabled ? below : nullptr);
}

void face::CloseForm(TForm* form) {
  if (input::CloseRequested(form)) HideForm(form);
}

void face::BeginModal(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  impl->disabled.clear();
  for (TForm* other : shown)
    if (other != form && FaceAccess::Impl(other)->enabled) impl->disabled.push_back(other);
  for (TForm* other : impl->disabled) FaceAccess::Impl(other)->enabled = false;
}

void face::EndModal(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  for (TForm* other : impl->disabled) FaceAccess::Impl(other)->enabled = true;
  impl->disabled.clear();
}

// With nothing queued, only the timers could come, and they give no answer: the
// window is then closed as its close box would close it.
void face::RunModalLoop(TForm* form) {
  while (form->ModalResult() == mrNone && !null::LoopEnded())
    if (!null::RunQueued() && !null::Queued()) input::CloseRequested(form);
}

// ---- form canvas ----

void face::KeepFormCopy(TForm* form, int x, int y, int w, int h, const TBitmap* bitmap, int source_x, int source_y) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  const std::vector<std::uint32_t>& from = FaceAccess::Impl(bitmap)->pixels;
  impl->copy.resize(std::size_t(w) * std::size_t(h));
  for (int row = 0; row < h; ++row)
    std::copy_n(&from[std::size_t(source_y + row) * std::size_t(bitmap->Width()) + std::size_t(source_x)], w,
                &impl->copy[std::size_t(row) * std::size_t(w)]);
  impl->copy_x = x;
  impl->copy_y = y;
  impl->copy_w = w;
  impl->copy_h = h;
}

void face::DescribeWindow(TForm* form, const std::vector<TLabel*>& labels) {
  std::string text;
  for (const TLabel* label : labels) text += (text.empty() ? "" : "\n") + label->Caption();
  FaceAccess::Impl(form)->description = text;
}
