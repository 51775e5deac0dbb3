#include "line_box.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {
// The line's margins inside the frame's contents, as the toolkit's own line editor has them.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
}  // namespace

LineBox::LineBox() {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_KeyCompression);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LineBox::setText(const QString& text) {
  text_ = text;
  cursor_ = anchor_ = int(text_.size());
  first_ = 0;
  Edited();
}

void LineBox::selectAll() {
  anchor_ = 0;
  cursor_ = int(text_.size());
  Edited();
}

void LineBox::insert(const QString& text) {
  QString clean = text;
  clean.replace(QChar('\n'), QChar(' ')).replace(QChar('\r'), QChar(' '));
  const int start = SelectionStart();
  text_.replace(start, SelectionEnd() - start, clean);
  cursor_ = anchor_ = start + int(clean.size());
  if (first_ > cursor_) first_ = cursor_;
  Edited();
}

void LineBox::setCursorPosition(int position) { MoveTo(position, false); }

QString LineBox::selectedText() const { return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart()); }

void LineBox::backspace() {
  if (!hasSelectedText()) anchor_ = Step(cursor_, -1);
  insert(QString());
}

void LineBox::del() {
  if (!hasSelectedText()) anchor_ = Step(cursor_, +1);
  insert(QString());
}

void LineBox::InitFrame(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = rect();
  option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  option->features = QStyleOptionFrame::None;
}

QRect LineBox::LineRect() const {
  QStyleOptionFrame option;
  InitFrame(&option);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const int height = fontMetrics().height();
  return {r.x() + kHorizontalMargin, r.y() + (r.height() - height + 1) / 2, r.width() - 2 * kHorizontalMargin, height};
}

int LineBox::Advance(int from, int to) const {
  return fontMetrics().horizontalAdvance(QStringView(text_).mid(from, to - from).toString());
}

int LineBox::IndexAt(int x) const {
  const QRect line = LineRect();
  const int size = int(text_.size());
  int at = first_, left = line.left();
  while (at < size) {
    const int next = Step(at, +1);
    const int width = Advance(at, next);
    if (x < left + width / 2) break;
    left += width;
    at = next;
    if (left > line.right() + width) break;
  }
  return at;
}

// The next place between characters: a surrogate pair is one character.
int LineBox::Step(int position, int direction) const {
  const int size = int(text_.size());
  int at = std::clamp(position + direction, 0, size);
  if (at > 0 && at < size && text_[at].isLowSurrogate() && text_[at - 1].isHighSurrogate()) at += direction;
  return std::clamp(at, 0, size);
}

void LineBox::MoveTo(int position, bool select) {
  cursor_ = std::clamp(position, 0, int(text_.size()));
  if (!select) anchor_ = cursor_;
  Edited();
}

// Only the characters between the first shown and the cursor are measured.
void LineBox::Reveal() {
  const int width = LineRect().width();
  if (width <= 0) return;
  if (cursor_ < first_) first_ = cursor_;
  // No character is narrower than a pixel: further back than that cannot show.
  first_ = std::max(first_, cursor_ - width);
  if (Advance(first_, cursor_) < width) {
    // Room left on the right after a deletion: earlier text comes back into view.
    const int size = int(text_.size());
    while (first_ > 0 && size - first_ <= width && Advance(Step(first_, -1), size) < width) first_ = Step(first_, -1);
    return;
  }
  int at = cursor_, used = 0;
  while (at > 0) {
    const int previous = Step(at, -1);
    const int w = Advance(previous, at);
    if (used + w >= width) break;
    used += w;
    at = previous;
  }
  first_ = at;
}

void LineBox::Edited() {
  Reveal();
  cursor_on_ = true;
  if (hasFocus()) {
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0)
      blink_.start(flash / 2, this);
    else
      blink_.stop();
  }
  update();
}

void LineBox::Copy() const {
  if (hasSelectedText()) QApplication::clipboard()->setText(selectedText());
}

QSize LineBox::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  QStyleOptionFrame option;
  InitFrame(&option);
  const QSize inner(fm.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin,
                    std::max(fm.height(), 14) + 2 * kVerticalMargin);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, this);
}

QSize LineBox::minimumSizeHint() const {
  const QFontMetrics fm = fontMetrics();
  QStyleOptionFrame option;
  InitFrame(&option);
  const QSize inner(fm.maxWidth() + 2 * kHorizontalMargin, fm.height() + 2 * kVerticalMargin);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, this);
}

void LineBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionFrame option;
  InitFrame(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
  QStyleOptionFrame contents;
  InitFrame(&contents);
  p.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &contents, this));
  const QRect line = LineRect();
  const QFontMetrics fm = fontMetrics();
  // The characters that show, and no more.
  const int size = int(text_.size());
  int last = first_, width = 0;
  while (last < size && width <= line.width()) {
    const int next = Step(last, +1);
    width += Advance(last, next);
    last = next;
  }
  const int baseline = line.top() + fm.ascent();
  const int from = std::clamp(SelectionStart(), first_, last), to = std::clamp(SelectionEnd(), first_, last);
  const bool selection = hasFocus() && from < to;
  int x = line.left();
  auto draw = [&](int a, int b, const QColor& colour) {
    if (a >= b) return;
    const QString part = text_.mid(a, b - a);
    p.setPen(colour);
    p.drawText(x, baseline, part);
    x += fm.horizontalAdvance(part);
  };
  const QColor text = palette().color(QPalette::Text);
  draw(first_, selection ? from : last, text);
  if (selection) {
    const int selected = Advance(from, to);
    p.fillRect(QRect(x, line.top(), selected, line.height()), palette().color(QPalette::Highlight));
    draw(from, to, palette().color(QPalette::HighlightedText));
    draw(to, last, text);
  }
  if (hasFocus() && cursor_on_ && cursor_ >= first_ && cursor_ <= last) {
    const int cx = line.left() + Advance(first_, cursor_);
    p.fillRect(QRect(cx, line.top(), style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this), line.height()),
               text);
  }
}

void LineBox::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
  } else if (event->matches(QKeySequence::Copy)) {
    Copy();
  } else if (event->matches(QKeySequence::Cut)) {
    Copy();
    if (hasSelectedText()) insert(QString());
  } else if (event->matches(QKeySequence::Paste)) {
    insert(QApplication::clipboard()->text());
  } else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
    const int direction = event->key() == Qt::Key_Left ? -1 : +1;
    if (hasSelectedText() && !shift)
      MoveTo(direction < 0 ? SelectionStart() : SelectionEnd(), false);
    else
      MoveTo(Step(cursor_, direction), shift);
  } else if (event->key() == Qt::Key_Home) {
    MoveTo(0, shift);
  } else if (event->key() == Qt::Key_End) {
    MoveTo(int(text_.size()), shift);
  } else if (event->key() == Qt::Key_Backspace) {
    backspace();
  } else if (event->key() == Qt::Key_Delete) {
    del();
  } else if (!event->text().isEmpty() && event->text().front().category() != QChar::Other_Control &&
             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    insert(event->text());
  } else {
    event->ignore();  // Enter, Escape, Tab and the rest are the dialog's
    return;
  }
  event->accept();
}

void LineBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  MoveTo(IndexAt(int(event->position().x())), event->modifiers() & Qt::ShiftModifier);
}

void LineBox::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QRect line = LineRect();
  const int x = int(event->position().x());
  // Past an edge the text scrolls one character at a time.
  if (x < line.left())
    MoveTo(Step(cursor_ == first_ ? first_ : cursor_, -1), true);
  else
    MoveTo(IndexAt(x), true);
}

void LineBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int at = IndexAt(int(event->position().x()));
  int start = at, end = at;
  while (start > 0 && !text_[start - 1].isSpace()) --start;
  while (end < text_.size() && !text_[end].isSpace()) ++end;
  anchor_ = start;
  cursor_ = end;
  Edited();
}

void LineBox::focusInEvent(QFocusEvent* event) {
  // Reached by the keyboard, the box offers its whole text for replacing.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
      event->reason() == Qt::ShortcutFocusReason)
    selectAll();
  Edited();
}

void LineBox::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) anchor_ = cursor_;
  blink_.stop();
  update();
}

void LineBox::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty()) insert(event->commitString());
  event->accept();
}

QVariant LineBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle: {
      const QRect line = LineRect();
      return QRect(line.left() + Advance(first_, std::max(first_, cursor_)), line.top(), 1, line.height());
    }
    case Qt::ImCursorPosition:
      return cursor_;
    case Qt::ImAnchorPosition:
      return anchor_;
    default:
      return QWidget::inputMethodQuery(query);
  }
}

void LineBox::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blink_.timerId()) return QWidget::timerEvent(event);
  cursor_on_ = !cursor_on_;
  update();
}

void LineBox::resizeEvent(QResizeEvent*) { Reveal(); }
