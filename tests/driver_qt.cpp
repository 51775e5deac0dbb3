// The test driver on the Qt face: events sent to the window as the window system
// delivers them, and the pixels its widgets paint.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "driver.h"
#include "face_contract.h"
#include "menus_impl.h"
#include "testing.h"

namespace driver {
namespace {

Qt::MouseButton QtButton(Button b) {
  switch (b) {
    case Button::Left:
      return Qt::LeftButton;
    case Button::Right:
      return Qt::RightButton;
    case Button::Middle:
      return Qt::MiddleButton;
    case Button::Back:
      break;
  }
  return Qt::BackButton;
}

QWindow* Window(TForm* form) { return kit_testing::WindowOf(form)->windowHandle(); }
// Where a client position is in the window; in a window that scrolls its client
// area, scrolled into view first, as a player scrolls to a cell before pressing it.
QPoint InWindow(TForm* form, Point at) {
  if (auto* area = kit_testing::WindowOf(form)->findChild<QScrollArea*>()) area->ensureVisible(at.x, at.y, 1, 1);
  return kit_testing::ClientOf(form)->mapTo(kit_testing::WindowOf(form), QPoint(at.x, at.y));
}

}  // namespace

// The toolkit's loop, woken by a timer if no event comes sooner.
void RunEventsFor(int ms) {
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(ms);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Click(TForm* form, Button button, Point at) {
  QTest::mouseClick(Window(form), QtButton(button), Qt::NoModifier, InWindow(form, at));
}
void DoubleClick(TForm* form, Button button, Point at) {
  QTest::mouseDClick(Window(form), QtButton(button), Qt::NoModifier, InWindow(form, at));
}
void Release(TForm* form, Button button, Point at) {
  QTest::mouseRelease(Window(form), QtButton(button), {}, InWindow(form, at));
}
void Move(TForm* form, Point at) { QTest::mouseMove(Window(form), InWindow(form, at)); }
// QTest's window events enter through Qt's window-system layer, which holds
// back those for a window behind a modal one, as it does for the pointer's.
void ClickOnScreen(TForm* form, Button button, Point at) { Click(form, button, at); }

Shot Shown(TForm* form) {
  const QImage image = kit_testing::ShownImage(form);
  Shot shot{image.width(), image.height(), {}};
  shot.pixels.reserve(std::size_t(image.width()) * std::size_t(image.height()));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) shot.pixels.push_back(FromQRgb(image.pixel(x, y)));
  return shot;
}

TColor PixelOf(TBitmap* bitmap, int x, int y) { return FromQRgb(kit_testing::PixelsOf(bitmap).pixel(x, y)); }

void MoveWindow(TForm* form, int x, int y) { kit_testing::WindowOf(form)->move(x, y); }

void Expose(TForm* form) {
  QWidget* window = kit_testing::WindowOf(form);
  window->hide();
  QApplication::processEvents();
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) ADD_FAILURE() << "the window was not shown again";
  kit_testing::ClientOf(form)->repaint();
}

void Later(std::function<void()> steps) { QTimer::singleShot(0, std::move(steps)); }

bool IsShown(TForm* form) { return kit_testing::WindowOf(form)->isVisible(); }
bool IsActive(TForm* form) { return QApplication::activeWindow() == kit_testing::WindowOf(form); }

bool ActivateAgain(TForm* form) {
  QWidget other;
  other.show();
  other.activateWindow();
  if (!WaitFor([&] { return QApplication::activeWindow() == &other; }, 500)) return false;
  kit_testing::WindowOf(form)->activateWindow();
  if (!WaitFor([&] { return IsActive(form); }, 500)) return false;
  // The offscreen platform activates without the window system's event: sent as it would come.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(kit_testing::WindowOf(form), &activate);
  QApplication::processEvents();
  return true;
}

// The menu's action, triggered as a choice in the opened menu triggers it.
void Choose(TMenuItem* item) { FaceAccess::Impl(item)->action->trigger(); }

namespace {
Qt::Key QtKey(Key key) {
  switch (key) {
    case Key::Left:
      return Qt::Key_Left;
    case Key::Right:
      return Qt::Key_Right;
    case Key::Home:
      return Qt::Key_Home;
    case Key::End:
      return Qt::Key_End;
    case Key::Backspace:
      return Qt::Key_Backspace;
    case Key::Delete:
      return Qt::Key_Delete;
    case Key::Return:
      return Qt::Key_Return;
    case Key::Escape:
      return Qt::Key_Escape;
    case Key::Tab:
      return Qt::Key_Tab;
    case Key::A:
      return Qt::Key_A;
    case Key::C:
      return Qt::Key_C;
    case Key::V:
      return Qt::Key_V;
    case Key::X:
      break;
  }
  return Qt::Key_X;
}
// Keys go to the focused widget of the active window, or to that window itself
// when none of its widgets has the focus.
QWidget* FocusTarget() {
  if (QWidget* w = QApplication::focusWidget()) return w;
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}
}  // namespace

void PressKey(Key key, int modifiers) {
  Qt::KeyboardModifiers held;
  if (modifiers & kShift) held |= Qt::ShiftModifier;
  if (modifiers & kCtrl) held |= Qt::ControlModifier;
  if (QWidget* target = FocusTarget())
    QTest::keyClick(target, QtKey(key), held);
  else
    ADD_FAILURE() << "no control has the focus";
}

void Type(const std::string& text) {
  QWidget* target = FocusTarget();
  if (!target) return ADD_FAILURE() << "no control has the focus";
  // A key event per character, a pair of surrogates as one.
  const QString all = QString::fromStdString(text);
  for (qsizetype i = 0; i < all.size(); ++i) {
    const qsizetype n = all[i].isHighSurrogate() && i + 1 < all.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, all.mid(i, n), Qt::NoModifier);
    i += n - 1;
  }
}

std::string ReaderName(TControl* control) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(kit_testing::WidgetOf(control));
  return face ? face->text(QAccessible::Name).toStdString() : std::string();
}

std::optional<std::string> ReaderDescription(TForm* form) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(kit_testing::WindowOf(form));
  return face ? face->text(QAccessible::Description).toStdString() : std::string();
}

void SetClipboard(const std::string& text) { QApplication::clipboard()->setText(QString::fromStdString(text)); }
std::string Clipboard() { return QApplication::clipboard()->text().toStdString(); }

int TextWidth(const TFont& font, const std::string& text) {
  return QFontMetrics(ToQFont(font)).horizontalAdvance(QString::fromStdString(text));
}
int LineHeight(const TFont& font) { return QFontMetrics(ToQFont(font)).height(); }
int TextWidthIn(TControl* control, const std::string& text) {
  return QFontMetrics(kit_testing::WidgetOf(control)->font()).horizontalAdvance(QString::fromStdString(text));
}

}  // namespace driver
