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

TForm::TForm(TComponent* Owner) : TWinControl(Owner, new Impl), canvas_(this) {
  StartPage();
  MakeElement(impl(), Element::Window);
  impl()->client_id = impl()->id + kClientAfterWindow;
  TakeDefaults();
}
TForm::~TForm() {
  if (impl()->shown) kit_show(impl()->id, 0);
  kit_visible(impl()->id, 0);
}

TForm::Impl* TForm::impl() const { return static_cast<Impl*>(TControl::impl()); }

std::string TForm::Caption() const { return impl()->caption; }
void TForm::SetCaption(const std::string& Caption) {
  impl()->caption = Caption;
  kit_set_text(impl()->id, Caption.c_str());
}

int TForm::ClientWidth() const { return impl()->client_w; }
int TForm::ClientHeight() const { return impl()->client_h; }
int TForm::Width() const { return impl()->w; }
int TForm::Height() const { return impl()->h; }

void TForm::ApplySize() {
  impl()->client_w = client_width_;
  impl()->client_h = client_height_;
  impl()->w = client_width_ + 2 * kBorder;
  impl()->h = client_height_ + kCaption + (menu_ ? kMenuBar : 0) + 2 * kBorder;
  kit_client_size(impl()->id, client_width_, client_height_, menu_ != nullptr);
  Realign();
}

// The page's windows are all framed alike: a border, the caption and no sizing.
void TForm::SetBorderStyle(TBorderStyle) {}

void TForm::SetColor(TColor Color) {
  color_ = Color;
  kit_background(impl()->id, CssColour(Color).c_str());
}
void TForm::SetFont(const TFont& Font) { font_ = Font; }
// The page's icon is the program's; its windows carry none of their own.
void TForm::SetIcon(const std::string&) {}

void TForm::SetMenu(TMainMenu* Menu) {
  menu_ = Menu;
  if (Menu) FaceAccess::Impl(Menu)->window = impl()->id;
  if (Menu) FaceAccess::Impl(Menu)->Build();
  ApplySize();
}

void TForm::CenterOnScreen() {
  impl()->x = std::max((Screen->Width() - Width()) / 2, 0);
  impl()->y = std::max((Screen->Height() - Height()) / 2, 0);
  kit_move(impl()->id, impl()->x, impl()->y);
  kit_centred(impl()->id, Width(), Height());
}

void TForm::OrderForTab(const std::vector<TWinControl*>& Order) {
  std::vector<int> ids;
  for (TWinControl* c : Order) ids.push_back(FaceAccess::Impl(c)->id);
  kit_tab_order(ids.data(), int(ids.size()));
}

void TForm::KeepFocus(TWinControl* Control) { impl()->kept_focus = FaceAccess::Impl(Control)->id; }

void TForm::ShowNative() {
  SizeWaiting(this);
  impl()->shown = true;
  kit_move(impl()->id, impl()->x, impl()->y);
  kit_show(impl()->id, 1);
  if (impl()->kept_focus) kit_focus(impl()->kept_focus);
}

void TForm::Hide() {
  if (int f = kit_focused_in(impl()->id)) impl()->kept_focus = f;
  impl()->shown = false;
  kit_show(impl()->id, 0);
}

void TForm::Close() {
  if (input::CloseRequested(this)) Hide();
}

void TForm::BeginModal() { kit_begin_modal(impl()->id); }
void TForm::EndModal() { kit_end_modal(impl()->id); }

// The page's events, one at a time, until the window has its answer.
void TForm::RunModalLoop() {
  PageEvent event;
  while (modal_result_ == mrNone && !LoopEnded())
    if (NextEvent(&event, -1)) RunEvent(event);
}

// The page's loop looks at the result after every event.
void TForm::WakeModalLoop() {}

// Only the part the client area can show is kept; the page shows it on every
// paint. It takes the rows from the bitmap's memory as they lie.
void face::KeepFormCopy(TForm* form, int X, int Y, int w, int h, const TBitmap* Bitmap, int SourceX, int SourceY) {
  const TBitmap::Impl* b = FaceAccess::Impl(Bitmap);
  const int stride = Bitmap->Width();
  const std::uint32_t* rows = w > 0 && h > 0 ? &b->pixels[std::size_t(SourceY) * stride] : nullptr;
  kit_draw(FaceAccess::Impl(form)->id, X, Y, rows, stride, SourceX, w, h);
}
