// Windows on the web face: a window is a box of the page with its caption, its
// menu bar and its client area, standing in the viewport, which is this face's
// screen. Sizes are CSS pixels.
#include "forms.h"

#include <algorithm>

#include "application.h"
#include "events.h"
#include "face.h"
#include "menus.h"
#include "page.h"
#include "stdctrls.h"
#include "web.h"

namespace {
// The window's frame on the page: a border round it, the caption above the menu bar.
constexpr int kBorder = 1, kCaption = 24, kMenuBar = 20;
bool started = false;

void StartPage() {
  if (started) return;
  started = true;
  kit_start(kBorder, kCaption, kMenuBar);
}
}  // namespace

int face::ScreenWidth() {
  int s[2] = {};
  kit_screen(s);
  return s[0];
}
int face::ScreenHeight() {
  int s[2] = {};
  kit_screen(s);
  return s[1];
}

TControl::Impl* face::NewForm() { return new TForm::Impl; }

void face::MakeFormWindow(TForm* form) {
  StartPage();
  TForm::Impl* impl = FaceAccess::Impl(form);
  MakeElement(impl, Element::Window);
  impl->client_id = impl->id + kClientAfterWindow;
}

void face::DeleteFormWindow(TForm* form) {
  const TForm::Impl* impl = FaceAccess::Impl(form);
  if (impl->shown) kit_show(impl->id, 0);
  kit_visible(impl->id, 0);
}

TForm::Impl* TForm::impl() const { return static_cast<Impl*>(TControl::impl()); }

void face::ShowFormCaption(TForm* form) { kit_set_text(FaceAccess::Impl(form)->id, form->Caption().c_str()); }

void face::FormClientSize(const TForm* form, int* width, int* height) {
  *width = FaceAccess::Impl(form)->client_w;
  *height = FaceAccess::Impl(form)->client_h;
}
void face::FormOuterSize(const TForm* form, int* width, int* height) {
  *width = FaceAccess::Impl(form)->w;
  *height = FaceAccess::Impl(form)->h;
}

// The page's windows are all framed alike: a border, the caption and no sizing.
void face::SizeForm(TForm* form, int width, int height) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  const bool has_menu = form->Menu() != nullptr;
  impl->client_w = width;
  impl->client_h = height;
  impl->w = width + 2 * kBorder;
  impl->h = height + kCaption + (has_menu ? kMenuBar : 0) + 2 * kBorder;
  kit_client_size(impl->id, width, height, has_menu);
}

void face::ShowFormColor(TForm* form) { kit_background(FaceAccess::Impl(form)->id, CssColour(form->Color()).c_str()); }

void face::ShowFormMenu(TForm* form) {
  if (TMainMenu* menu = form->Menu()) {
    FaceAccess::Impl(menu)->window = FaceAccess::Impl(form)->id;
    FaceAccess::Impl(menu)->Build();
  }
}

void face::CenterForm(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  impl->x = CentredAt(Screen->Width(), form->Width());
  impl->y = CentredAt(Screen->Height(), form->Height());
  kit_move(impl->id, impl->x, impl->y);
  kit_centred(impl->id, form->Width(), form->Height());
}

void face::OrderForTab(TForm*, const std::vector<TWinControl*>& order) {
  std::vector<int> ids;
  for (TWinControl* c : order) ids.push_back(FaceAccess::Impl(c)->id);
  kit_tab_order(ids.data(), int(ids.size()));
}

void face::KeepFocus(TForm* form, TWinControl* control) {
  FaceAccess::Impl(form)->kept_focus = FaceAccess::Impl(control)->id;
}

void face::ShowForm(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  SizeWaiting(form);
  impl->shown = true;
  kit_move(impl->id, impl->x, impl->y);
  kit_show(impl->id, 1);
  if (impl->kept_focus) kit_focus(impl->kept_focus);
}

void face::HideForm(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  if (int f = kit_focused_in(impl->id)) impl->kept_focus = f;
  impl->shown = false;
  kit_show(impl->id, 0);
}

void face::CloseForm(TForm* form) {
  if (input::CloseRequested(form)) face::HideForm(form);
}

// The window is described by its labels' elements (aria-describedby).
void face::DescribeWindow(TForm* form, const std::vector<TLabel*>& labels) {
  std::vector<int> ids;
  for (const TLabel* label : labels) ids.push_back(FaceAccess::Impl(label)->id);
  kit_describe(FaceAccess::Impl(form)->id, ids.data(), int(ids.size()));
}

void face::BeginModal(TForm* form) { kit_begin_modal(FaceAccess::Impl(form)->id); }
void face::EndModal(TForm* form) { kit_end_modal(FaceAccess::Impl(form)->id); }

// The page's events, one at a time, until the window has its answer; the loop
// looks at the result after every event, so it needs no waking.
void face::RunModalLoop(TForm* form) {
  PageEvent event;
  while (form->ModalResult() == mrNone && !LoopEnded())
    if (NextEvent(&event, -1)) RunEvent(event);
}

// Only the part the client area can show is kept; the page shows it on every
// paint. It takes the rows from the bitmap's memory as they lie.
void face::KeepFormCopy(TForm* form, int X, int Y, int w, int h, const TBitmap* Bitmap, int SourceX, int SourceY) {
  const TBitmap::Impl* b = FaceAccess::Impl(Bitmap);
  const int stride = Bitmap->Width();
  const std::uint32_t* rows = w > 0 && h > 0 ? &b->pixels[std::size_t(SourceY) * stride] : nullptr;
  kit_draw(FaceAccess::Impl(form)->id, X, Y, rows, stride, SourceX, w, h);
}
