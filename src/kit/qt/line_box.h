// The Qt face's edit box: one line of text of any length. It lays out and draws
// only the part that shows, so a key typed into a box holding a million
// characters costs what it costs in a short one (a whole-line editor measures and
// shapes every character on every change).
#pragma once

#include <QBasicTimer>
#include <QString>
#include <QWidget>
#include <string>

#include "line_text.h"

class QStyleOptionFrame;

class LineBox : public QWidget {
 public:
  LineBox();

  QString text() const { return QString::fromStdU16String(line_.text()); }
  const std::u16string& content() const { return line_.text(); }
  // The cursor goes to the end; nothing stays selected.
  void setText(const QString& text);
  void selectAll();
  // Replaces the selection, as typing or a paste does.
  void insert(const QString& text);
  int cursorPosition() const { return int(line_.cursor()); }
  void setCursorPosition(int position);
  bool hasSelectedText() const { return line_.HasSelection(); }
  QString selectedText() const;
  void backspace();
  void del();
  // For a screen reader: a selection from anchor to caret, and where a character stands.
  void select(int anchor, int caret);
  int anchor() const;
  QRect characterRect(int offset) const;
  int offsetAt(QPoint point) const;
  // What a screen reader was last told, so that it hears only the change.
  std::u16string said_text;
  int said_cursor = -1, said_anchor = -1;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void InitFrame(QStyleOptionFrame* option) const;
  // Where the text goes: the frame's contents less the line's margins.
  QRect LineRect() const;
  int Advance(std::size_t from, std::size_t to) const;  // the width of the text's [from, to)
  LineText::Measure Measure() const;
  void Reveal();  // scrolls so that the cursor shows
  void Edited();  // after a change of the text, the cursor or the selection
  void Copy() const;

  LineText line_;
  bool cursor_on_ = true;
  bool focus_arriving_ = false;  // a reader hears of the box's selection only after its focus
  QBasicTimer blink_;
};

// Tells a screen reader what an edit changed: the text, the caret and the selection.
void AnnounceEdit(LineBox* box);
