// The text of a one-line edit box, what is selected in it and which part of it
// shows: the editing every face's own box does alike. Places are UTF-16 code
// units between characters; a surrogate pair is one character. Only the
// characters near the cursor are ever measured, so a box holding a million
// characters edits as fast as a short one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

class LineText {
 public:
  // The width in pixels of text()[from, to), in the box's font as the face draws it.
  using Measure = std::function<int(std::size_t from, std::size_t to)>;

  const std::u16string& text() const { return text_; }
  // The cursor goes to the end; nothing stays selected.
  void SetText(std::u16string text);
  void SelectAll();
  // Replaces the selection, as typing or a paste does; a line break becomes a space.
  void Insert(std::u16string text);
  void Backspace();
  void Delete();
  std::size_t cursor() const { return cursor_; }
  std::size_t SelectionStart() const { return std::min(cursor_, anchor_); }
  std::size_t SelectionEnd() const { return std::max(cursor_, anchor_); }
  bool HasSelection() const { return cursor_ != anchor_; }
  std::u16string Selected() const { return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }
  // Moves the cursor; with `select` the selection's other end stays where it was.
  void MoveTo(std::size_t position, bool select);
  // Left (-1) or Right (+1): a selection collapses to its side unless `select`.
  void MoveBy(int direction, bool select);
  // Forgets the selection, keeping the cursor.
  void Collapse() { anchor_ = cursor_; }
  // Selects the run of characters without spaces around a place.
  void SelectWord(std::size_t at);
  // The next place between characters in a direction.
  std::size_t Step(std::size_t position, int direction) const;

  // The first character shown.
  std::size_t first() const { return first_; }
  // Scrolls so that the cursor shows in a line `width` pixels wide.
  void Reveal(int width, const Measure& measure);
  // The end of the characters that show in a line `width` pixels wide.
  std::size_t LastShown(int width, const Measure& measure) const;
  // The place between characters nearest to x, counted from the line's left.
  std::size_t IndexAt(int x, int width, const Measure& measure) const;

 private:
  std::u16string text_;
  std::size_t cursor_ = 0, anchor_ = 0, first_ = 0;
};

// The keys an edit box edits with, as a face names them from its platform's.
enum class EditKey { Left, Right, Home, End, Backspace, Delete, Insert, A, C, V, X };

// What a key does to the line, the same on every face: Left, Right, Home and
// End move (Shift selects), Backspace and Delete erase, Shift+Delete cuts,
// Ctrl+Insert copies, Shift+Insert pastes, and Ctrl with A, C, X or V selects
// all, copies, cuts or pastes. The clipboard is the face's: `copy` puts the
// selection there, `paste` inserts its text into the line. False for a key the
// box does not take (the window's, then).
bool EditByKey(LineText& line, EditKey key, bool shift, bool ctrl, bool alt, const std::function<void()>& copy,
               const std::function<void()>& paste);
