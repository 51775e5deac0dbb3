/*
 * A one-line edit box that paints itself and takes its own keys, mouse and input method. The text,
 * cursor, selection and first shown character live in line_, which knows no fonts and asks for
 * widths through Measure(). Input handlers change line_ and then call Edited(), which scrolls the
 * cursor into view, tells a screen reader and restarts the blink. AnnounceEdit compares the box
 * with what was last told, so it can be called again without repeating itself.
 */
#include "line_box.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {
// The line's margins inside the frame's contents, as the toolkit's own line editor has them.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
}  // namespace

LineBox::LineBox() {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // Qt may merge quick key presses into one event with several characters; keyPressEvent inserts
  // the event's whole text, so none is lost.
  setAttribute(Qt::WA_KeyCompression);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LineBox::setText(const QString& text) {
  line_.SetText(text.toStdU16String());
  Edited();
}

void LineBox::selectAll() {
  line_.SelectAll();
  Edited();
}

void LineBox::insert(const QString& text) {
  line_.Insert(text.toStdU16String());
  Edited();
}

void LineBox::setCursorPosition(int position) {
  // A negative position is raised to 0 before the cast, which would otherwise turn -1 into a huge
  // index.
  line_.MoveTo(std::size_t(std::max(position, 0)), false);
  Edited();
}

QString LineBox::selectedText() const { return QString::fromStdU16String(line_.Selected()); }

void LineBox::backspace() {
  line_.Backspace();
  Edited();
}

void LineBox::del() {
  line_.Delete();
  Edited();
}

// The first move drops any selection and sets the anchor, the second extends from there. The caret
// may stand before the anchor: select(5, 2) selects 2 to 5 with the cursor at 2.
void LineBox::select(int anchor, int caret) {
  line_.MoveTo(std::size_t(std::max(anchor, 0)), false);
  line_.MoveTo(std::size_t(std::max(caret, 0)), true);
  Edited();
}

// The line gives its selection in text order, so the anchor is the end where the cursor is not:
// for a selection from 2 to 5 with the cursor at 2, it is 5.
int LineBox::anchor() const {
  return int(line_.cursor() == line_.SelectionStart() ? line_.SelectionEnd() : line_.SelectionStart());
}

// Only a character that shows has a place on the screen.
QRect LineBox::characterRect(int offset) const {
  const QRect line = LineRect();
  const std::size_t at = std::size_t(std::max(offset, 0));
  // An empty rectangle answers for an offset scrolled off to the left, at or past the end of the
  // text, or beyond the last character shown.
  if (at < line_.first() || at >= line_.text().size() || at > line_.LastShown(line.width(), Measure())) return {};
  return {line.left() + Advance(line_.first(), at), line.top(), Advance(at, line_.Step(at, 1)), line.height()};
}

int LineBox::offsetAt(QPoint point) const {
  const QRect line = LineRect();
  // Outside the line, margins included, there is no character: -1.
  if (!line.contains(point)) return -1;
  return int(line_.IndexAt(point.x() - line.left(), line.width(), Measure()));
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
  // Centres the text line, with an odd pixel going above it: contents 20 high and a font 15 high
  // give (20 - 15 + 1) / 2 = 3 above and 2 below.
  return {r.x() + kHorizontalMargin, r.y() + (r.height() - height + 1) / 2, r.width() - 2 * kHorizontalMargin, height};
}

// Width in pixels of the text from `from` up to but not including `to`. Nothing is checked here:
// callers keep from <= to <= the text's size.
int LineBox::Advance(std::size_t from, std::size_t to) const {
  const std::u16string& text = line_.text();
  return fontMetrics().horizontalAdvance(QString::fromUtf16(text.data() + from, qsizetype(to - from)));
}

LineText::Measure LineBox::Measure() const {
  // The function holds this box, so it must not outlive it; it measures with the font the box has
  // when called.
  return [this](std::size_t from, std::size_t to) { return Advance(from, to); };
}

void LineBox::Reveal() { line_.Reveal(LineRect().width(), Measure()); }

// To be called after a change to line_. Reveal comes first, since painting and characterRect count
// from the first shown character it may move. The cursor is turned on at once, so it stays visible
// while the player types.
void LineBox::Edited() {
  Reveal();
  if (!focus_arriving_) AnnounceEdit(this);
  cursor_on_ = true;
  if (hasFocus()) {
    const int flash = QApplication::cursorFlashTime();
    // The flash time covers a whole cycle, on and off, so the timer runs at half of it: 1000 ms
    // toggles the cursor every 500. With 0 the cursor stays on steadily.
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
  // Keeps a last character that fits only in part from being painted over the frame.
  p.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &contents, this));
  const QRect line = LineRect();
  const QFontMetrics fm = fontMetrics();
  // The characters that show, and no more.
  const std::size_t first = line_.first(), last = line_.LastShown(line.width(), Measure());
  const int baseline = line.top() + fm.ascent();
  // Cuts the selection down to what shows: 2 to 10 with characters 4 to 8 showing becomes 4 to 8.
  // One wholly out of view shrinks to nothing, and no highlight is drawn.
  const std::size_t from = std::clamp(line_.SelectionStart(), first, last);
  const std::size_t to = std::clamp(line_.SelectionEnd(), first, last);
  const bool selection = hasFocus() && from < to;
  int x = line.left();
  // Each call moves x past what it drew, so the parts must be drawn from left to right.
  auto draw = [&](std::size_t a, std::size_t b, const QColor& colour) {
    if (a >= b) return;
    const QString part = QString::fromUtf16(line_.text().data() + a, qsizetype(b - a));
    p.setPen(colour);
    p.drawText(x, baseline, part);
    x += fm.horizontalAdvance(part);
  };
  const QColor text = palette().color(QPalette::Text);
  draw(first, selection ? from : last, text);
  if (selection) {
    // x now stands at the selection's left edge. The highlight is filled before its text, which it
    // would otherwise cover.
    const int selected = Advance(from, to);
    p.fillRect(QRect(x, line.top(), selected, line.height()), palette().color(QPalette::Highlight));
    draw(from, to, palette().color(QPalette::HighlightedText));
    draw(to, last, text);
  }
  const std::size_t cursor = line_.cursor();
  // The cursor may stand at `last` too, just after the final character shown.
  if (hasFocus() && cursor_on_ && cursor >= first && cursor <= last) {
    const int cx = line.left() + Advance(first, cursor);
    p.fillRect(QRect(cx, line.top(), style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this), line.height()),
               text);
  }
}

namespace {
// The box's own keys among the toolkit's.
std::optional<EditKey> EditKeyOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return EditKey::Left;
    case Qt::Key_Right:
      return EditKey::Right;
    case Qt::Key_Home:
      return EditKey::Home;
    case Qt::Key_End:
      return EditKey::End;
    case Qt::Key_Backspace:
      return EditKey::Backspace;
    case Qt::Key_Delete:
      return EditKey::Delete;
    case Qt::Key_Insert:
      return EditKey::Insert;
    case Qt::Key_A:
      return EditKey::A;
    case Qt::Key_C:
      return EditKey::C;
    case Qt::Key_V:
      return EditKey::V;
    case Qt::Key_X:
      return EditKey::X;
    default:
      return std::nullopt;
  }
}
}  // namespace

void LineBox::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  const std::optional<EditKey> key = EditKeyOf(event->key());
  // Editing keys are tried first. A letter that EditByKey turns down, such as an A typed as text,
  // goes on to the next branch, which inserts it unless it is a control character or Ctrl, Alt or
  // Meta is held.
  if (key && EditByKey(
                 line_, *key, mods & Qt::ShiftModifier, mods & Qt::ControlModifier, mods & Qt::AltModifier,
                 [this] { Copy(); }, [this] { line_.Insert(QApplication::clipboard()->text().toStdU16String()); })) {
    Edited();
  } else if (!event->text().isEmpty() && event->text().front().category() != QChar::Other_Control &&
             !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    insert(event->text());
  } else {
    event->ignore();  // Enter, Escape, Tab and the rest are the dialog's
    return;
  }
  event->accept();
}

void LineBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QRect line = LineRect();
  line_.MoveTo(line_.IndexAt(int(event->position().x()) - line.left(), line.width(), Measure()),
               event->modifiers() & Qt::ShiftModifier);
  Edited();
}

void LineBox::mouseMoveEvent(QMouseEvent* event) {
  // A move event names no button of its own, so the held buttons are asked.
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QRect line = LineRect();
  const int x = int(event->position().x());
  // Past an edge the text scrolls one character at a time.
  if (x < line.left())
    line_.MoveTo(line_.Step(line_.cursor(), -1), true);
  else
    line_.MoveTo(line_.IndexAt(x - line.left(), line.width(), Measure()), true);
  Edited();
}

void LineBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QRect line = LineRect();
  line_.SelectWord(line_.IndexAt(int(event->position().x()) - line.left(), line.width(), Measure()));
  Edited();
}

void LineBox::focusInEvent(QFocusEvent* event) {
  // The toolkit tells a reader of the focus only once this returns. Told of the
  // selection first, the reader takes the focus as already here and never says
  // what the box is: the selection is told after it.
  focus_arriving_ = true;
  // Reached by the keyboard, the box offers its whole text for replacing.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
      event->reason() == Qt::ShortcutFocusReason)
    selectAll();
  // Needed for a focus gained by mouse as well, as it starts the blinking.
  Edited();
  focus_arriving_ = false;
  // Runs once control is back in the event loop, after the toolkit's own focus message; with the
  // box as context, it is dropped if the box is gone by then.
  QTimer::singleShot(0, this, [this] { AnnounceEdit(this); });
}

void LineBox::focusOutEvent(QFocusEvent* event) {
  // The selection survives a switch to another window or an opened menu, since the focus is
  // expected back; moving to another control drops it.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) line_.Collapse();
  blink_.stop();
  update();
}

void LineBox::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text enters the line; text still being composed is not shown in it.
  if (!event->commitString().isEmpty()) insert(event->commitString());
  event->accept();
}

QVariant LineBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle: {
      const QRect line = LineRect();
      // The larger of the two keeps the measured range from running backwards when the cursor is
      // left of the first shown character.
      return QRect(line.left() + Advance(line_.first(), std::max(line_.first(), line_.cursor())), line.top(), 1,
                   line.height());
    }
    case Qt::ImCursorPosition:
      return int(line_.cursor());
    case Qt::ImAnchorPosition:
      return anchor();
    default:
      return QWidget::inputMethodQuery(query);
  }
}

void LineBox::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blink_.timerId()) return QWidget::timerEvent(event);
  cursor_on_ = !cursor_on_;
  update();
}

// Neither text nor cursor changes here, so nothing is announced and the blink goes on.
void LineBox::resizeEvent(QResizeEvent*) { Reveal(); }

// Only while a reader listens; the comparison is linear in the text, as the box's key path is.
void AnnounceEdit(LineBox* box) {
  // What was last told is left as it stands meanwhile, so the first call with a reader listening
  // reports the whole difference at once.
  if (!QAccessible::isActive()) return;
  const std::u16string& now = box->content();
  std::u16string& was = box->said_text;
  if (now != was) {
    // Only the changed middle is told: what stands before and after it stays.
    const std::size_t shorter = std::min(now.size(), was.size());
    // From "abcd" to "abXd" the head is 2 and the tail 1, so "c" is replaced by "X" at 2.
    std::size_t head = 0;
    while (head < shorter && now[head] == was[head]) ++head;
    // The tail may not reach into the head: from "aa" to "aaa" the head is 2 and the tail 0, one
    // "a" inserted at 2. An overlap would make the lengths below wrap around.
    std::size_t tail = 0;
    while (tail < shorter - head && now[now.size() - 1 - tail] == was[was.size() - 1 - tail]) ++tail;
    const QString removed = QString::fromStdU16String(was.substr(head, was.size() - head - tail));
    const QString inserted = QString::fromStdU16String(now.substr(head, now.size() - head - tail));
    if (removed.isEmpty()) {
      QAccessibleTextInsertEvent event(box, int(head), inserted);
      QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
      QAccessibleTextRemoveEvent event(box, int(head), removed);
      QAccessible::updateAccessibility(&event);
    } else {
      QAccessibleTextUpdateEvent event(box, int(head), removed, inserted);
      QAccessible::updateAccessibility(&event);
    }
    was = now;
  }
  const int cursor = box->cursorPosition(), anchor = box->anchor();
  if (cursor == box->said_cursor && anchor == box->said_anchor) return;
  // Also true when a selection has just gone: the reader is then told of an empty one, with both
  // ends at the cursor.
  if (anchor != cursor || box->said_anchor != box->said_cursor) {
    QAccessibleTextSelectionEvent event(box, std::min(anchor, cursor), std::max(anchor, cursor));
    QAccessible::updateAccessibility(&event);
  }
  QAccessibleTextCursorEvent event(box, cursor);
  QAccessible::updateAccessibility(&event);
  box->said_cursor = cursor;
  box->said_anchor = anchor;
}
