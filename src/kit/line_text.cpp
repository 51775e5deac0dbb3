/*
 * Edits and scrolls one line of UTF-16 text, whose state besides the text is a cursor, an anchor
 * and the first unit shown. The selection lies between anchor and cursor, and erasing is done by
 * selecting and then inserting nothing. Edits and moves do not scroll to the cursor, so Reveal has
 * to run after them before the line is drawn. EditByKey turns keys into these calls and leaves the
 * clipboard to its two callbacks.
 */
#include "line_text.h"

#include <algorithm>

namespace {
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}
}  // namespace

void LineText::SetText(std::u16string text) {
  text_ = std::move(text);
  cursor_ = anchor_ = text_.size();
  first_ = 0;
}

void LineText::SelectAll() {
  anchor_ = 0;
  cursor_ = text_.size();
}

void LineText::Insert(std::u16string text) {
  std::replace(text.begin(), text.end(), u'\n', u' ');
  std::replace(text.begin(), text.end(), u'\r', u' ');
  const std::size_t start = SelectionStart();
  text_.replace(start, SelectionEnd() - start, text);
  cursor_ = anchor_ = start + text.size();
  // Erasing can leave first_ beyond the end of the text, where LastShown and IndexAt would find
  // nothing to show.
  if (first_ > cursor_) first_ = cursor_;
}

// With no selection the anchor steps back one character to make one; at place 0 it stays, and
// nothing is erased.
void LineText::Backspace() {
  if (!HasSelection()) anchor_ = Step(cursor_, -1);
  Insert({});
}

void LineText::Delete() {
  if (!HasSelection()) anchor_ = Step(cursor_, +1);
  Insert({});
}

void LineText::MoveTo(std::size_t position, bool select) {
  cursor_ = std::min(position, text_.size());
  if (!select) anchor_ = cursor_;
}

void LineText::MoveBy(int direction, bool select) {
  if (HasSelection() && !select)
    MoveTo(direction < 0 ? SelectionStart() : SelectionEnd(), false);
  else
    MoveTo(Step(cursor_, direction), select);
}

void LineText::SelectWord(std::size_t at) {
  std::size_t start = std::min(at, text_.size()), end = start;
  while (start > 0 && !IsSpace(text_[start - 1])) --start;
  while (end < text_.size() && !IsSpace(text_[end])) ++end;
  anchor_ = start;
  cursor_ = end;
}

// A place that would split a surrogate pair moves one unit further: with a pair at units 1 and 2,
// stepping right from 1 gives 3, and left from 3 gives 1.
std::size_t LineText::Step(std::size_t position, int direction) const {
  const std::size_t size = text_.size();
  if (direction < 0 && position == 0) return 0;
  std::size_t at = std::min(direction < 0 ? position - 1 : position + 1, size);
  if (at > 0 && at < size && IsLowSurrogate(text_[at]) && IsHighSurrogate(text_[at - 1]))
    at = direction < 0 ? at - 1 : at + 1;
  return std::min(at, size);
}

// Only the characters between the first shown and the cursor are measured.
void LineText::Reveal(int width, const Measure& measure) {
  if (width <= 0) return;
  if (cursor_ < first_) first_ = cursor_;
  // No character is narrower than a pixel: further back than that cannot show.
  if (cursor_ > std::size_t(width)) first_ = std::max(first_, cursor_ - std::size_t(width));
  if (first_ > 0 && IsLowSurrogate(text_[first_]) && IsHighSurrogate(text_[first_ - 1])) --first_;
  if (measure(first_, cursor_) < width) {
    // Room left on the right after a deletion: earlier text comes back into view.
    const std::size_t size = text_.size();
    // The count of units is tested before measuring, so a long text is not measured to its end.
    while (first_ > 0 && size - first_ <= std::size_t(width) && measure(Step(first_, -1), size) < width)
      first_ = Step(first_, -1);
    return;
  }
  // The cursor lies past the right edge, so first_ becomes the earliest place that still leaves it
  // a pixel: at width 20 with characters 8 wide, two fit before it.
  std::size_t at = cursor_;
  int used = 0;
  while (at > 0) {
    const std::size_t previous = Step(at, -1);
    const int w = measure(previous, at);
    if (used + w >= width) break;
    used += w;
    at = previous;
  }
  first_ = at;
}

std::size_t LineText::LastShown(int width, const Measure& measure) const {
  std::size_t last = first_;
  int used = 0;
  while (last < text_.size() && used <= width) {
    const std::size_t next = Step(last, +1);
    used += measure(last, next);
    last = next;
  }
  return last;
}

std::size_t LineText::IndexAt(int x, int width, const Measure& measure) const {
  std::size_t at = first_;
  int left = 0;
  while (at < text_.size()) {
    const std::size_t next = Step(at, +1);
    const int w = measure(at, next);
    // The middle of a character decides: for a first character 8 wide, x = 3 gives the place
    // before it and x = 4 the place after.
    if (x < left + w / 2) break;
    left += w;
    at = next;
    if (left > width + w) break;
  }
  return at;
}

bool EditByKey(LineText& line, EditKey key, bool shift, bool ctrl, bool alt, const std::function<void()>& copy,
               const std::function<void()>& paste) {
  auto cut = [&] {
    // The copy comes first, while the selection still exists.
    copy();
    if (line.HasSelection()) line.Insert({});
  };
  switch (key) {
    case EditKey::Left:
    case EditKey::Right:
      line.MoveBy(key == EditKey::Left ? -1 : +1, shift);
      return true;
    case EditKey::Home:
      line.MoveTo(0, shift);
      return true;
    case EditKey::End:
      line.MoveTo(line.text().size(), shift);
      return true;
    case EditKey::Backspace:
      line.Backspace();
      return true;
    case EditKey::Delete:
      if (shift)
        cut();
      else
        line.Delete();
      return true;
    case EditKey::Insert:
      if (ctrl) copy();
      if (shift) paste();
      return ctrl || shift;
    case EditKey::A:
    case EditKey::C:
    case EditKey::V:
    case EditKey::X:
      // Ctrl with Alt is refused, because some platforms report AltGr as both and AltGr types
      // characters.
      if (!ctrl || alt) return false;
      if (key == EditKey::A) line.SelectAll();
      if (key == EditKey::C) copy();
      if (key == EditKey::X) cut();
      if (key == EditKey::V) paste();
      return true;
  }
  return false;
}
