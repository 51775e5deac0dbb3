// The test driver on the Qt face: events sent to the window as the window system
// delivers them, and the pixels its widgets paint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QTest>

#include "driver.h"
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
QPoint InWindow(TForm* form, Point at) {
  return kit_testing::ClientOf(form)->mapTo(kit_testing::WindowOf(form), QPoint(at.x, at.y));
}

}  // namespace

bool WaitFor(const std::function<bool()>& condition, int ms) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void Pump(int ms) { QTest::qWait(ms); }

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

int TextWidth(const TFont& font, const std::string& text) {
  return QFontMetrics(ToQFont(font)).horizontalAdvance(QString::fromStdString(text));
}
int LineHeight(const TFont& font) { return QFontMetrics(ToQFont(font)).height(); }
int TextWidthIn(TControl* control, const std::string& text) {
  return QFontMetrics(kit_testing::WidgetOf(control)->font()).horizontalAdvance(QString::fromStdString(text));
}

}  // namespace driver
