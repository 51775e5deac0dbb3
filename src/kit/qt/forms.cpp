#include "forms.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstring>

#include "accessible.h"
#include "application.h"
#include "events.h"
#include "face.h"
#include "face_contract.h"
#include "forms_impl.h"
#include "graphics_impl.h"
#include "menus_impl.h"
#include "stdctrls.h"

namespace {

// The control within the window, at any depth, that stands on the widget.
TControl* ControlOn(const TWinControl* parent, const QObject* widget) {
  for (TControl* c : parent->Controls()) {
    if (FaceAccess::Impl(c)->widget == widget) return c;
    if (auto* wc = dynamic_cast<TWinControl*>(c))
      if (TControl* found = ControlOn(wc, widget)) return found;
  }
  return nullptr;
}

// Tells a loop that its window's next update request has come.
class UpdateWatch : public QObject {
 public:
  explicit UpdateWatch(QEventLoop* loop) : loop_(loop) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest) loop_->quit();
    return false;
  }

 private:
  QEventLoop* loop_;
};

// Qt's Wayland client takes the compositor's answer to a frame on a thread of
// its own, while hiding a window destroys that frame's request on this one; when
// the two meet, the client library aborts the program (a value typed and Enter
// pressed at once was enough, one dialog in a hundred with every core busy). So
// a window is hidden only once what it shows is painted and the answer to that
// frame has come: its next update request, which Qt holds back until then. A
// compositor that answers no frame (a window it does not show) is given a
// quarter of a second.
void SettleFrame(QWidget* window) {
  QWindow* handle = window->windowHandle();
  if (!handle || !window->isVisible() || !QGuiApplication::platformName().startsWith("wayland")) return;
  window->repaint();
  QEventLoop loop;
  UpdateWatch watch(&loop);
  handle->installEventFilter(&watch);
  QTimer::singleShot(250, &loop, &QEventLoop::quit);
  handle->requestUpdate();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  handle->removeEventFilter(&watch);
}
}  // namespace

int face::ScreenWidth() { return QGuiApplication::primaryScreen()->geometry().width(); }
int face::ScreenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }

// ---- client area ----

void ClientArea::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(event->rect(), QColor(ToQRgb(form_->Color())));
  if (has_copy) p.drawImage(shown_at, shown);
}

void ClientArea::Deliver(QMouseEvent* event, TShiftState extra) {
  TMouseButton button;
  switch (event->button()) {
    case Qt::LeftButton:
      button = mbLeft;
      break;
    case Qt::RightButton:
      button = mbRight;
      break;
    case Qt::MiddleButton:
      button = mbMiddle;
      break;
    default:
      return;
  }
  TShiftState shift = extra;
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (mods & Qt::ShiftModifier) shift |= ssShift;
  if (mods & Qt::AltModifier) shift |= ssAlt;
  if (mods & Qt::ControlModifier) shift |= ssCtrl;
  const Qt::MouseButtons held = event->buttons();
  if (held & Qt::LeftButton) shift |= ssLeft;
  if (held & Qt::RightButton) shift |= ssRight;
  if (held & Qt::MiddleButton) shift |= ssMiddle;
  const QPoint at = event->position().toPoint();
  input::Pressed(form_, button, shift, at.x(), at.y());
}

void ClientArea::mousePressEvent(QMouseEvent* event) { Deliver(event, 0); }
// The second press of a double click arrives as an event of its own type; it is
// still a press, marked as the second of a pair.
void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) { Deliver(event, ssDouble); }

// ---- window ----

FormWindow::FormWindow(TForm* form) : QWidget(nullptr), form_(form) { client = new ClientArea(form, this); }

// A narrow window wraps its menu bar onto more rows.
int FormWindow::MenuBarHeight(int width) const {
  return menu_bar ? std::max(menu_bar->heightForWidth(width), menu_bar->sizeHint().height()) : 0;
}

void FormWindow::PlaceChildren() {
  const int top = MenuBarHeight(width());
  if (menu_bar) menu_bar->setGeometry(0, 0, width(), top);
  QWidget* area = scroller ? static_cast<QWidget*>(scroller) : client;
  area->setGeometry(0, top, width(), std::max(height() - top, 0));
}

// The window is exactly as large as its client area and menu bar where that fits
// the screen's work area. Where it does not, the window takes what there is room
// for, and the client area keeps its size and scrolls inside it.
void FormWindow::SizeClient(int width, int height) {
  QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
  const QMargins frame = FaceAccess::Impl(form_)->placement->Frame();
  const QSize room = on->availableGeometry().size().shrunkBy(frame);
  const bool fits = width <= room.width() && height + MenuBarHeight(width) <= room.height();
  if (fits && scroller) {
    scroller->takeWidget();
    client->setParent(this);
    client->show();
    delete scroller;
    scroller = nullptr;
  } else if (!fits && !scroller) {
    scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(false);
    scroller->setWidget(client);
    scroller->show();
  }
  if (fits) {
    setFixedSize(width, height + MenuBarHeight(width));
  } else {
    client->resize(width, height);
    const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    const bool down = height + MenuBarHeight(width) > room.height();
    const int w = std::min(width + (down ? bar : 0), room.width());
    const bool across = w < width + (down ? bar : 0) || width > room.width();
    const int h = std::min(height + MenuBarHeight(w) + (across ? bar : 0), room.height());
    setFixedSize(w, h);
  }
  PlaceChildren();
}

void FormWindow::resizeEvent(QResizeEvent*) {
  PlaceChildren();
  input::AreaResized(form_);
}

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) input::Activated(form_);
  // A window that has the focus itself (none of its controls takes it) is what a
  // reader announces when the player comes back to it from a menu: the toolkit
  // gives the focus back then without telling the reader.
  if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason &&
      QApplication::focusWidget() == this) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
  return QWidget::event(event);
}

// Enter presses the focused push button, or else the default button; Escape
// presses the cancel button. Taken here, before the focused control (an edit
// box, a button with its own default logic) can act on either key.
bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  TControl* focused = ControlOn(form_, watched);
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return input::KeyPressed(form_, input::DialogKey::Enter, focused);
  if (key == Qt::Key_Escape) return input::KeyPressed(form_, input::DialogKey::Escape, focused);
  return false;
}

void DialogKeys::Watch(QWidget* window) {
  window->installEventFilter(this);
  for (QWidget* w : window->findChildren<QWidget*>()) w->installEventFilter(this);
}

// The window's size is fixed, whatever a title bar offers: a compositor that
// maximises it or makes it fill the screen is asked to take that back.
void FormWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  QWidget::changeEvent(event);
}

// Settled first: closing the main window ends the loop, and no wait runs after that.
void FormWindow::closeEvent(QCloseEvent* event) {
  SettleFrame(this);
  if (input::CloseRequested(form_))
    event->accept();
  else
    event->ignore();
}

// ---- form ----

TControl::Impl* face::NewForm() { return new TForm::Impl; }

void face::MakeFormWindow(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  impl->window = new FormWindow(form);
  impl->placement = std::make_unique<WindowPlacement>(impl->window);
  impl->placement->SetOnLost([form] { input::WindowLost(form); });
  impl->keys = new DialogKeys(form, impl->window);
  impl->widget = impl->window;
  impl->window->setAutoFillBackground(false);
}

void face::DeleteFormWindow(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  delete impl->window;
  impl->widget = nullptr;
}

TForm::Impl* TForm::impl() const { return static_cast<Impl*>(TControl::impl()); }

void face::ShowFormCaption(TForm* form) {
  FaceAccess::Impl(form)->window->setWindowTitle(QString::fromStdString(form->Caption()));
}

void face::FormClientSize(const TForm* form, int* width, int* height) {
  const ClientArea* client = FaceAccess::Impl(form)->window->client;
  *width = client->width();
  *height = client->height();
}

// The frame is fixed: the window is as large as its client area and menu bar, or fitted to the screen.
void face::SizeForm(TForm* form, int width, int height) { FaceAccess::Impl(form)->window->SizeClient(width, height); }

void face::FormOuterSize(const TForm* form, int* width, int* height) {
  const TForm::Impl* impl = FaceAccess::Impl(form);
  const QMargins frame = impl->placement->Frame();
  *width = impl->window->width() + frame.left() + frame.right();
  *height = impl->window->height() + frame.top() + frame.bottom();
}

void face::SetFormBorder(TForm* form, TBorderStyle style) {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if (style == bsSingle)
    flags |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
  else
    flags |= Qt::Dialog;
  FaceAccess::Impl(form)->window->setWindowFlags(flags);
  FaceAccess::Impl(form)->placement->SetFunctions(style == bsSingle);
}

void face::ShowFormColor(TForm* form) {
  FormWindow* w = FaceAccess::Impl(form)->window;
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor(ToQRgb(form->Color())));
  w->setPalette(pal);
  w->client->update();
}

void face::SetFormFont(TForm* form, const TFont& font) {
  QFont f(QString::fromStdString(font.Name));
  f.setPixelSize(font.Height > 0 ? font.Height : kDefaultFontHeight);
  f.setBold((font.Style & fsBold) != 0);
  FaceAccess::Impl(form)->window->setFont(f);
}

void face::SetFormIcon(TForm* form, const std::string& resource) {
  FaceAccess::Impl(form)->window->setWindowIcon(QIcon(ResourcePath(resource)));
}

void face::ShowFormMenu(TForm* form) {
  FormWindow* w = FaceAccess::Impl(form)->window;
  w->menu_bar = form->Menu() ? FaceAccess::Impl(form->Menu())->bar.data() : nullptr;
  if (w->menu_bar) {
    w->menu_bar->setParent(w);
    w->menu_bar->show();
  }
}

void face::CenterForm(TForm* form) { FaceAccess::Impl(form)->placement->Centre(); }

void face::OrderForTab(TForm*, const std::vector<TWinControl*>& order) {
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(FaceAccess::Impl(order[i - 1])->widget, FaceAccess::Impl(order[i])->widget);
}

void face::KeepFocus(TForm* form, TWinControl* control) {
  FaceAccess::Impl(form)->last_focus = FaceAccess::Impl(control)->widget;
}

void face::ShowForm(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  FormWindow* w = impl->window;
  impl->keys->Watch(w);
  w->winId();  // the native window exists before it shows: BeforeShow sets its hints there
  impl->placement->BeforeShow();
  w->show();
  w->activateWindow();
  // A window none of whose controls takes the focus has it itself, so that a
  // reader announces the window as the player reaches it.
  if (impl->last_focus)
    impl->last_focus->setFocus(Qt::OtherFocusReason);
  else
    w->setFocus(Qt::ActiveWindowFocusReason);
  // A platform that never moved its focus away from this window (the offscreen
  // one, when the window was hidden) sends no new activation on showing it again.
  if (!w->isActiveWindow() && QGuiApplication::focusWindow() == w->windowHandle()) QApplication::setActiveWindow(w);
}

void face::HideForm(TForm* form) {
  TForm::Impl* impl = FaceAccess::Impl(form);
  FormWindow* w = impl->window;
  if (QWidget* f = w->focusWidget()) impl->last_focus = f;
  SettleFrame(w);
  w->hide();
}

// The dialog's accessible description, which a reader speaks as it opens.
void face::DescribeWindow(TForm* form, const std::vector<TLabel*>& labels) {
  QStringList lines;
  for (const TLabel* label : labels) lines << QString::fromStdString(label->Caption());
  FormWindow* window = FaceAccess::Impl(form)->window;
  window->reader_description = lines.join('\n');
  // Its lines are read in it, not gathered again by a reader as loose labels.
  for (QLabel* label : window->findChildren<QLabel*>()) label->setProperty(kLineOfWindowText, false);
  for (const TLabel* label : labels) FaceAccess::Impl(label)->widget->setProperty(kLineOfWindowText, true);
}

// Qt's close, which asks closeEvent.
void face::CloseForm(TForm* form) { FaceAccess::Impl(form)->window->close(); }

// Qt holds back the input of the other windows while a modal one is shown.
void face::BeginModal(TForm* form) { FaceAccess::Impl(form)->window->setWindowModality(Qt::ApplicationModal); }

void face::RunModalLoop(TForm* form) {
  QEventLoop loop;
  FaceAccess::Impl(form)->loop = &loop;
  if (form->ModalResult() == mrNone) loop.exec(QEventLoop::DialogExec);
  FaceAccess::Impl(form)->loop = nullptr;
}

void face::WakeModalLoop(TForm* form) {
  if (QEventLoop* loop = FaceAccess::Impl(form)->loop) loop->quit();
}

// ---- canvas ----

void face::KeepFormCopy(TForm* form, int X, int Y, int w, int h, const TBitmap* Bitmap, int SourceX, int SourceY) {
  ClientArea* area = FaceAccess::Impl(form)->window->client;
  const QImage& src = FaceAccess::Impl(Bitmap)->image;
  if (w == 0 || h == 0) {
    area->shown = QImage();
  } else {
    // The buffer is reused between copies of one size.
    if (area->shown.size() != QSize(w, h)) area->shown = QImage(w, h, QImage::Format_RGB32);
    const std::size_t row = static_cast<std::size_t>(w) * sizeof(QRgb);
    for (int y = 0; y < h; ++y)
      std::memcpy(area->shown.scanLine(y),
                  src.constScanLine(SourceY + y) + static_cast<std::size_t>(SourceX) * sizeof(QRgb), row);
  }
  area->shown_at = QPoint(X, Y);
  area->has_copy = true;
  area->update();
}
