/*
 * Gives a screen reader an interface for each widget the face draws itself. InstallAccessibility
 * registers one factory, Interfaces, which the toolkit asks for an object's interface and which
 * picks a class by the object's type. The wrappers keep no copy of a widget's state: each answer
 * is read from the widget when asked. The board is no widget, so ClientAccessible adds it as an
 * extra child after the real controls, and its child count, child lookup, index and hit test must
 * agree on that place.
 */
#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "application.h"
#include "forms_impl.h"
#include "line_box.h"

namespace {

// The edit box: an editable line of text with its caret and selection.
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
 public:
  explicit BoxAccessible(LineBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  // The casts matter: each base sits at its own address inside the object, and the caller gets an
  // untyped pointer it takes for that exact interface. Returning plain `this` would hand over the
  // wrong base.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name) return widget()->accessibleName();  // the layer's, its label's
    if (which == QAccessible::Value) return box()->text();
    return QAccessibleWidget::text(which);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
  }

  // The text.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // There is at most one selection, so another index, or no selection, leaves the empty range 0
    // to 0. The anchor may lie after the caret: anchor 5 and caret 2 give 2 to 5.
    if (index != 0 || !box()->hasSelectedText()) return;
    *start = std::min(box()->anchor(), box()->cursorPosition());
    *end = std::max(box()->anchor(), box()->cursorPosition());
  }
  int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  // With a single selection to hold, adding one replaces whatever was selected.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) box()->setCursorPosition(box()->cursorPosition());
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) box()->select(start, end);
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }
  // The reader gives an end position, mid() wants a length: 2 to 5 asks for 3 characters from
  // position 2.
  QString text(int start, int end) const override { return box()->text().mid(start, end - start); }
  int characterCount() const override { return int(box()->content().size()); }
  // The box answers in its own coordinates and the reader expects the screen's. A null rectangle
  // goes back as it is, so it gains no screen position. offsetAtPoint converts the other way.
  QRect characterRect(int offset) const override {
    const QRect r = box()->characterRect(offset);
    return r.isNull() ? r : r.translated(box()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override { return box()->offsetAt(box()->mapFromGlobal(point)); }
  void scrollToSubstring(int start, int) override { box()->setCursorPosition(start); }
  // The whole text is reported as one run without attributes, so a reader stepping from run to run
  // reaches the end at once.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  // The edits a screen reader may make, as the player's own.
  void deleteText(int start, int end) override {
    // The range becomes the box's selection first, since del() takes no range; replaceText
    // prepares its insert the same way.
    box()->select(start, end);
    box()->del();
  }
  void insertText(int offset, const QString& text) override {
    box()->setCursorPosition(offset);
    box()->insert(text);
  }
  void replaceText(int start, int end, const QString& text) override {
    box()->select(start, end);
    box()->insert(text);
  }

 private:
  LineBox* box() const { return static_cast<LineBox*>(widget()); }
};

// A window: the main one is the program's frame, the others are its dialogs.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(FormWindow* window) : QAccessibleWidget(window, QAccessible::Dialog) {}
  // Decided at each call by comparing forms, so the answer follows whichever form is the main one
  // then; the Dialog given to the constructor does not settle it.
  QAccessible::Role role() const override {
    return Application->MainForm() == static_cast<FormWindow*>(widget())->form() ? QAccessible::Window
                                                                                 : QAccessible::Dialog;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = widget()->isModal();
    return state;
  }
  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Description) return static_cast<FormWindow*>(widget())->reader_description;
    return QAccessibleWidget::text(which);
  }
};

// A label of the layer's: read by its text. A line of its window's own text
// (the window's description) is a paragraph of that text, which a reader does
// not gather again as a loose label.
class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  // The mark is read at each call, so a label marked after its interface was made still changes
  // role.
  QAccessible::Role role() const override {
    return widget()->property(kLineOfWindowText).toBool() ? QAccessible::Paragraph : QAccessible::StaticText;
  }
  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(which);
  }
};

// The board drawn on a window's client area.
class BoardAccessible : public QAccessibleInterface {
 public:
  // The area is held through a QPointer because this object belongs to the toolkit's registry and
  // can outlive the widget. Once the area is destroyed the pointer turns null, isValid() is false,
  // and the window, rectangle and state answers fall back instead of touching it.
  explicit BoardAccessible(ClientArea* area) : area_(area) {}
  bool isValid() const override { return !area_.isNull(); }
  // There is no QObject behind the board, so the toolkit cannot find this interface from an
  // object; ClientAccessible registers it by hand.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text which) const override {
    return which == QAccessible::Name ? QStringLiteral("Игровое поле") : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  // The rectangle of the drawn picture, not of the whole client area: its offset in the area is
  // turned into a screen position.
  QRect rect() const override {
    return area_ ? QRect(area_->mapToGlobal(area_->shown_at), area_->shown.size()) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::Graphic; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !area_ || !area_->isVisible();
    return state;
  }

 private:
  QPointer<ClientArea> area_;
};

// The client area holds the controls, and the board once one is drawn there.
class ClientAccessible : public QAccessibleWidget {
 public:
  explicit ClientAccessible(ClientArea* area) : QAccessibleWidget(area, QAccessible::Client) {}
  // The board takes the index just past the controls: with 3 controls the count is 4 and the board
  // is child 3. With no board drawn the count is 3 and child 3 is null.
  int childCount() const override { return QAccessibleWidget::childCount() + (HasBoard() ? 1 : 0); }
  QAccessibleInterface* child(int index) const override {
    const int controls = QAccessibleWidget::childCount();
    if (index < controls) return QAccessibleWidget::child(index);
    return index == controls && HasBoard() ? Board() : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // The null test comes first because board_ is itself null until the board is first asked for,
    // and a null child would otherwise match it. A board made earlier but no longer shown has
    // index -1, in step with childCount().
    if (child && child == board_) return HasBoard() ? QAccessibleWidget::childCount() : -1;
    return QAccessibleWidget::indexOfChild(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Controls are tried first, so one lying over the board is found rather than the board beneath
    // it.
    if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y)) return control;
    return HasBoard() && Board()->rect().contains(x, y) ? Board() : nullptr;
  }

 private:
  ClientArea* area() const { return static_cast<ClientArea*>(widget()); }
  bool HasBoard() const { return area()->has_copy && !area()->shown.isNull(); }
  // Made once and kept by the toolkit's registry, which deletes it at the end.
  QAccessibleInterface* Board() const {
    if (!board_) {
      board_ = new BoardAccessible(area());
      QAccessible::registerAccessibleInterface(board_);
    }
    return board_;
  }
  // Mutable because the const queries create the board on first need.
  mutable QAccessibleInterface* board_ = nullptr;
};

QAccessibleInterface* Interfaces(const QString&, QObject* object) {
  if (auto* box = dynamic_cast<LineBox*>(object)) return new BoxAccessible(box);
  if (auto* window = dynamic_cast<FormWindow*>(object)) return new WindowAccessible(window);
  if (auto* area = dynamic_cast<ClientArea*>(object)) return new ClientAccessible(area);
  auto* label = qobject_cast<QLabel*>(object);
  // Only labels carrying the layer's mark are taken over; for others, as for any unknown object,
  // null leaves the choice to the toolkit.
  if (label && label->property(kLayerLabel).toBool()) return new LabelAccessible(label);
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  // The flag makes repeated calls harmless: the factory is installed once.
  static bool installed = false;
  if (!installed) QAccessible::installFactory(Interfaces);
  installed = true;
}
