/*
 * Puts Qt widgets and timers behind the kit's panels, bevels, images and timers. The widget
 * factories hand a new Qt widget to OnWidget and return the TControl::Impl it gives; ShowPicture
 * later reaches that widget again through FaceAccess. A timer has no widget: its Impl holds a
 * QTimer whose timeouts go to input::Ticked.
 */
#include "extctrls.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "controls_impl.h"
#include "face.h"
#include "face_contract.h"
#include "face_events.h"
#include "graphics_impl.h"

namespace {

class PanelWidget : public QFrame {
 protected:
  void paintEvent(QPaintEvent*) override {
    // One-pixel raised bevel: light along the top and left, shadow along the bottom and right.
    QPainter p(this);
    const int w = width(), h = height();
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(QColor(ToQRgb(clBtnHighlight)));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(QColor(ToQRgb(clBtnShadow)));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
  }
  // An ignored mouse event would be passed on to the parent widget; accepting it stops it at the
  // panel.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

class ImageWidget : public QWidget {
 public:
  QPixmap picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, picture);
  }
};

}  // namespace

TControl::Impl* face::NewPanel() { return OnWidget(new PanelWidget); }

TControl::Impl* face::NewBevel() {
  auto* f = new QFrame;
  f->setFrameShape(QFrame::Box);
  f->setFrameShadow(QFrame::Sunken);
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  return OnWidget(f);
}

TControl::Impl* face::NewImage() { return OnWidget(new ImageWidget); }

void face::ShowPicture(TImage* image, const std::string& resource) {
  // The cast is unchecked: the image must stand on a widget made by NewImage.
  auto* w = static_cast<ImageWidget*>(FaceAccess::Impl(image)->widget);
  w->picture = QPixmap(ResourcePath(resource));
  w->update();
}

struct TTimer::Impl {
  QTimer timer;
};

TTimer::Impl* face::NewTimer(TTimer* timer) {
  auto* impl = new TTimer::Impl;
  impl->timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&impl->timer, &QTimer::timeout, [timer] { input::Ticked(timer); });
  return impl;
}
void face::StartTimer(TTimer::Impl* timer, int interval) {
  // A running timer keeps its interval and its phase; to change the interval, stop it first.
  if (!timer->timer.isActive()) timer->timer.start(interval);
}
void face::StopTimer(TTimer::Impl* timer) { timer->timer.stop(); }
// Destroying the QTimer also drops its connection, so the captured TTimer is not called
// afterwards.
void face::DeleteTimer(TTimer::Impl* timer) { delete timer; }
