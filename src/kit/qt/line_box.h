// The Qt face's edit box: one line of text of any length. It lays out and draws
// only the part that shows, so a key typed into a box holding a million
// characters costs what it costs in a short one (a whole-line editor measures and
// shapes every character on every change).
#pragma once

#include <QBasicTimer>
#include <QString>
#include <QWidget>

class QStyleOptionFrame;

class LineBox : public QWidget {
 public:
  LineBox();

  QString text() const { return text_; }
  // The cursor goes to the end; nothing stays selected.
  void setText(const QString& text);
  void selectAll();
  // Replaces the selection, as typing or a paste does.
  void insert(const QString& text);
  int cursorPosition() const { return cursor_; }
  void setCursorPosition(int position);
  bool hasSelectedText() const { return cursor_ != anchor_; }
  QString selectedText() const;
  void backspace();
  void del();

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
  int Advance(int from, int to) const;  // the width of text_[from, to)
  int IndexAt(int x) const;             // the place between characters nearest to x
  int Step(int position, int direction) const;
  void MoveTo(int position, bool select);
  void Reveal();  // scrolls so that the cursor shows
  void Edited();  // after a change of the text, the cursor or the selection
  void Copy() const;
  int SelectionStart() const { return std::min(cursor_, anchor_); }
  int SelectionEnd() const { return std::max(cursor_, anchor_); }

  QString text_;
  int cursor_ = 0, anchor_ = 0;
  int first_ = 0;  // the first character shown
  bool cursor_on_ = true;
  QBasicTimer blink_;
};
