// The test driver on the null face: it is the window system, and the player at
// it, delivering each press and key at once, as the other faces' drivers do. A press goes to the deepest control under
// the point, as a window system routes it; keys go to the focused control of the active window, after the window's own
// Enter and Escape; the pixels are the client area's background and its last copy.
#include <gtest/gtest.h>

#include "driver.h"
#include "face_events.h"
#include "message_fit.h"
#include "null.h"
#include "stdctrls.h"

namespace driver {
namespace {

TMouseButton LayerButton(Button b) {
  switch (b) {
    case Button::Left:
      return mbLeft;
    case Button::Right:
      return mbRight;
    case Button::Middle:
      return mbMiddle;
    case Button::Back:
      break;
  }
  return mbLeft;
}
TShiftState Held(Button b) {
  switch (b) {
    case Button::Left:
      return ssLeft;
    case Button::Right:
      return ssRight;
    case Button::Middle:
      return ssMiddle;
    case Button::Back:
      break;
  }
  return 0;
}

// A press where the window system routes it: a window behind a modal one takes
// none; a push or speed button is pressed, an edit box takes the focus, a panel
// keeps the press, and the client area hears it. The side buttons' presses are
// no layer's.
void Press(TForm* form, Button button, Point at, TShiftState extra) {
  const TForm::Impl* impl = FaceAccess::Impl(form);
  if (!impl->shown || !impl->enabled) return;
  null::Activate(form);
  TControl* target = null::ControlAt(form, at.x, at.y);
  if (button == Button::Back) return;
  if (auto* b = dynamic_cast<TButton*>(target)) {
    if (button == Button::Left && !(extra & ssDouble)) input::ButtonClicked(b);
    return;
  }
  if (auto* s = dynamic_cast<TSpeedButton*>(target)) {
    if (button == Button::Left) input::Clicked(s);
    return;
  }
  if (auto* e = dynamic_cast<TEdit*>(target)) {
    null::FocusControl(e);
    return;
  }
  if (dynamic_cast<TPanel*>(target)) return;
  input::Pressed(form, LayerButton(button), extra | Held(button), at.x, at.y);
}

}  // namespace

void RunEventsFor(int ms) { null::RunEventsFor(ms); }

void Click(TForm* form, Button button, Point at) { Press(form, button, at, 0); }
void DoubleClick(TForm* form, Button button, Point at) {
  Press(form, button, at, 0);
  Press(form, button, at, ssDouble);
}
// The layer hears only presses: a release or a move reaches no handler.
void Release(TForm*, Button, Point) {}
void Move(TForm*, Point) {}
void ClickOnScreen(TForm* form, Button button, Point at) { Press(form, button, at, 0); }

Shot Shown(TForm* form) {
  const TForm::Impl* impl = FaceAccess::Impl(form);
  Shot shot{impl->client_w, impl->client_h, {}};
  shot.pixels.assign(std::size_t(shot.width) * std::size_t(shot.height), ColorToRGB(impl->brush));
  for (int y = 0; y < impl->copy_h; ++y)
    for (int x = 0; x < impl->copy_w; ++x)
      shot.pixels[std::size_t(impl->copy_y + y) * std::size_t(shot.width) + std::size_t(impl->copy_x + x)] =
          impl->copy[std::size_t(y) * std::size_t(impl->copy_w) + std::size_t(x)];
  return shot;
}

TColor PixelOf(TBitmap* bitmap, int x, int y) {
  return FaceAccess::Impl(bitmap)->pixels[std::size_t(y) * std::size_t(bitmap->Width()) + std::size_t(x)];
}

void MoveWindow(TForm* form, int x, int y) {
  FaceAccess::Impl(form)->bounds.x = x;
  FaceAccess::Impl(form)->bounds.y = y;
}

// Nothing shown in memory is ever lost: the window is hidden and shown again.
void Expose(TForm* form) {
  face::HideForm(form);
  face::ShowForm(form);
}

void Later(std::function<void()> steps) { null::Post(std::move(steps)); }

bool IsShown(TForm* form) { return FaceAccess::Impl(form)->shown; }
bool IsActive(TForm* form) { return null::ActiveForm() == form; }

bool ActivateAgain(TForm* form) {
  null::Activate(nullptr);
  null::Activate(form);
  return WaitFor([form] { return IsActive(form); }, 500);
}

// The bar of a window behind a modal one takes no choice.
void Choose(TMenuItem* item) {
  TMenuItem* top = item;
  while (FaceAccess::Impl(top)->parent) top = FaceAccess::Impl(top)->parent;
  TMainMenu* bar = FaceAccess::Impl(top)->bar;
  TForm* form = bar ? FaceAccess::Impl(bar)->form : nullptr;
  if (form && !FaceAccess::Impl(form)->enabled) return;
  input::Chosen(item);
}

namespace {
bool AsEditKey(Key key, EditKey* out) {
  switch (key) {
    case Key::Left:
      *out = EditKey::Left;
      return true;
    case Key::Right:
      *out = EditKey::Right;
      return true;
    case Key::Home:
      *out = EditKey::Home;
      return true;
    case Key::End:
      *out = EditKey::End;
      return true;
    case Key::Backspace:
      *out = EditKey::Backspace;
      return true;
    case Key::Delete:
      *out = EditKey::Delete;
      return true;
    case Key::A:
      *out = EditKey::A;
      return true;
    case Key::C:
      *out = EditKey::C;
      return true;
    case Key::V:
      *out = EditKey::V;
      return true;
    case Key::X:
      *out = EditKey::X;
      return true;
    case Key::Return:
    case Key::Escape:
    case Key::Tab:
      break;
  }
  return false;
}

// Tab and Shift+Tab through the window's chain of visible controls; a box reached
// offers its whole text for replacing.
void Tab(TForm* form, bool back) {
  std::vector<TWinControl*> chain;
  for (TWinControl* c : FaceAccess::Impl(form)->tab_order)
    if (c->Visible()) chain.push_back(c);
  if (chain.empty()) return;
  const auto at = std::find(chain.begin(), chain.end(), null::FocusedControl());
  std::size_t i = at == chain.end() ? 0 : std::size_t(at - chain.begin());
  if (at != chain.end()) i = back ? (i + chain.size() - 1) % chain.size() : (i + 1) % chain.size();
  null::FocusControl(chain[i]);
  if (auto* edit = dynamic_cast<TEdit*>(chain[i])) null::LineOf(edit).SelectAll();
}
}  // namespace

void PressKey(Key key, int modifiers) {
  TForm* form = null::ActiveForm();
  if (!form) return ADD_FAILURE() << "no window is active";
  TWinControl* focused = null::FocusedControl();
  if (key == Key::Return || key == Key::Escape) {
    const auto dialog_key = key == Key::Return ? input::DialogKey::Enter : input::DialogKey::Escape;
    input::KeyPressed(form, dialog_key, focused);
    return;
  }
  if (key == Key::Tab) return Tab(form, (modifiers & kShift) != 0);
  auto* edit = dynamic_cast<TEdit*>(focused);
  EditKey edit_key;
  if (!edit || !AsEditKey(key, &edit_key)) return;
  LineText& line = null::LineOf(edit);
  EditByKey(
      line, edit_key, (modifiers & kShift) != 0, (modifiers & kCtrl) != 0, false,
      [&line] { null::Clipboard() = Utf8(line.Selected()); }, [&line] { line.Insert(Utf16(null::Clipboard())); });
}

void Type(const std::string& text) {
  auto* edit = dynamic_cast<TEdit*>(null::FocusedControl());
  if (!edit) return ADD_FAILURE() << "no edit box has the focus";
  null::LineOf(edit).Insert(Utf16(text));
}

std::string ReaderName(TControl* control) { return FaceAccess::Impl(control)->reader_name; }
std::optional<std::string> ReaderDescription(TForm* form) { return FaceAccess::Impl(form)->description; }

void SetClipboard(const std::string& text) { null::Clipboard() = text; }
std::string Clipboard() { return null::Clipboard(); }

int TextWidth(const TFont& font, const std::string& text) { return null::TextWidth(font, text); }
int LineHeight(const TFont& font) { return null::LineHeight(font); }
int TextWidthIn(TControl* control, const std::string& text) { return null::TextWidth(null::FontFor(control), text); }

}  // namespace driver
