// The null face's controls: a place, a size, a parent and a visibility each, as
// the window system would keep them; the focus is one control of the active window.
#include <algorithm>

#include "face_events.h"
#include "message_fit.h"
#include "null.h"

namespace {
// Keeps each control's state in a TControl::Impl or a struct derived from it, which the New
// functions make and the Show, Set, Place and Move hooks fill. Hit testing, text measuring and
// layout then work from that kept state alone. The static_casts rely on each kind of control
// holding the struct its own New function made.
std::string clipboard;

struct LabelImpl : TControl::Impl {
  std::string text;
  TFont font;
  bool own_font = false;
};
struct EditImpl : TControl::Impl {
  LineText line;
};
struct CaptionImpl : TControl::Impl {
  std::string caption;
};
struct ImageImpl : TControl::Impl {
  std::string picture;  // the resource shown
};

// The right and bottom edges lie outside: with x 10 and w 5, points 10 to 14 hit and 15 misses, so
// adjoining controls share no point.
bool Contains(const TControl::Impl* impl, int x, int y) {
  const KeptBounds& b = impl->bounds;
  return impl->visible && x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h;
}

// The point is relative to the parent's corner, so each level subtracts the child's place: 25,12
// over a child at 20,10 goes down as 5,2. A hidden child hides its whole subtree, as it is skipped
// before the descent.
TControl* DeepestAt(const TWinControl* parent, int x, int y) {
  // The latest placed is on top.
  const std::vector<TControl*>& children = parent->Controls();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const TControl::Impl* impl = FaceAccess::Impl(*it);
    if (!Contains(impl, x, y)) continue;
    if (auto* wc = dynamic_cast<TWinControl*>(*it))
      if (TControl* inner = DeepestAt(wc, x - impl->bounds.x, y - impl->bounds.y)) return inner;
    return *it;
  }
  return nullptr;
}
}  // namespace

// A label, a bevel or an image lets a press through to the control it stands on.
TControl* null::ControlAt(TForm* form, int x, int y) {
  TControl* at = DeepestAt(form, x, y);
  if (dynamic_cast<TLabel*>(at) || dynamic_cast<TBevel*>(at) || dynamic_cast<TImage*>(at))
    at = FaceAccess::Impl(at)->parent;
  // A label standing directly on the form leads to the form itself, which counts as no control,
  // just as bare client area does.
  return at == form ? nullptr : at;
}

LineText& null::LineOf(TEdit* edit) { return static_cast<EditImpl*>(FaceAccess::Impl(edit))->line; }
std::string& null::Clipboard() { return clipboard; }

int null::LineHeight(const TFont& font) { return font.Height > 0 ? font.Height : kDefaultFontHeight; }
int null::TextWidth(const TFont& font, const std::string& text) {
  // Counts UTF-16 units, so a surrogate pair takes two cells. At height 12 a cell is 12 * 2 / 5 =
  // 4 wide and five characters take 20; the max keeps heights 1 and 2 from giving a width of 0.
  return int(Utf16(text).size()) * std::max(LineHeight(font) * 2 / 5, 1);
}

TFont null::FontFor(TControl* control) {
  if (auto* label = dynamic_cast<TLabel*>(control)) {
    auto* impl = static_cast<LabelImpl*>(FaceAccess::Impl(label));
    if (impl->own_font) return impl->font;
  }
  if (TForm* form = FormOf(control)) return form->Font();
  return TFont{};
}

// ---- control ----

void face::ControlMade(TControl* control) { FaceAccess::Impl(control)->control = control; }

void face::DeleteControl(TControl::Impl* control) {
  // Must come before the delete: it clears the focus or active window if either still points to
  // this control.
  null::ControlGone(control->control);
  delete control;
}

// A window's place is its outer frame's corner on the screen, its size the frame's.
face::Bounds face::ControlBounds(const TControl* control) {
  const KeptBounds& b = FaceAccess::Impl(control)->bounds;
  // A form's kept w and h are not used here; its size is worked out from the client area plus the
  // frame and any menu bar.
  if (const auto* form = dynamic_cast<const TForm*>(control)) {
    face::Bounds outer{b.x, b.y, 0, 0};
    face::FormOuterSize(form, &outer.width, &outer.height);
    return outer;
  }
  return {b.x, b.y, b.w, b.h};
}

void face::PlaceControl(TControl* control, int left, int top, int width, int height) {
  FaceAccess::Impl(control)->bounds.Keep(left, top, width, height);
}

void face::MoveToParent(TControl* control) { FaceAccess::Impl(control)->parent = control->Parent(); }

void face::ShowControl(TControl* control, bool visible) { FaceAccess::Impl(control)->visible = visible; }

void face::SetReaderName(TWinControl* control, const std::string& name) {
  FaceAccess::Impl(control)->reader_name = name;
}

// False for a control focused in a window that is not active, since only the active window's focus
// counts.
bool face::HasFocus(const TWinControl* control) { return null::FocusedControl() == control; }
void face::Focus(TWinControl* control) { null::FocusControl(control); }

void face::AreaSize(const TWinControl* control, int* width, int* height) {
  if (const auto* form = dynamic_cast<const TForm*>(control)) {
    face::FormClientSize(form, width, height);
    return;
  }
  *width = FaceAccess::Impl(control)->bounds.w;
  *height = FaceAccess::Impl(control)->bounds.h;
}

// ---- standard controls ----

TControl::Impl* face::NewLabel() { return new LabelImpl; }
void face::ShowLabelText(TLabel* label) { static_cast<LabelImpl*>(FaceAccess::Impl(label))->text = label->Caption(); }
void face::SetLabelFont(TLabel* label, const TFont& font) {
  auto* impl = static_cast<LabelImpl*>(FaceAccess::Impl(label));
  impl->font = font;
  // Nothing resets this, so from here on FontFor ignores the form's font for this label.
  impl->own_font = true;
}
void face::SizeLabel(TLabel* label) {
  const TFont font = null::FontFor(label);
  KeptBounds& b = FaceAccess::Impl(label)->bounds;
  // Only the size changes: at height 20, a caption of five characters becomes 40 by 20.
  b.Keep(b.x, b.y, null::TextWidth(font, label->Caption()), null::LineHeight(font));
}

TControl::Impl* face::NewEdit() { return new EditImpl; }
// The const_cast only lets LineOf be shared; the line is read, not changed.
std::string face::EditText(const TEdit* edit) { return Utf8(null::LineOf(const_cast<TEdit*>(edit)).text()); }
void face::SetEditText(TEdit* edit, const std::string& text) { null::LineOf(edit).SetText(Utf16(text)); }

TControl::Impl* face::NewButton(TButton*) { return new CaptionImpl; }
void face::ShowButtonCaption(TButton* button) {
  static_cast<CaptionImpl*>(FaceAccess::Impl(button))->caption = button->Caption();
}

TControl::Impl* face::NewSpeedButton(TSpeedButton*) { return new CaptionImpl; }
void face::ShowSpeedButtonCaption(TSpeedButton* button) {
  static_cast<CaptionImpl*>(FaceAccess::Impl(button))->caption = button->Caption();
}

TControl::Impl* face::NewPanel() { return new TControl::Impl; }
TControl::Impl* face::NewBevel() { return new TControl::Impl; }
TControl::Impl* face::NewImage() { return new ImageImpl; }
void face::ShowPicture(TImage* image, const std::string& resource) {
  static_cast<ImageImpl*>(FaceAccess::Impl(image))->picture = resource;
}
