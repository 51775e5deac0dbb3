#include "forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstring>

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
  client->setGeometry(0, top, width(), std::max(height() - top, 0));
  form_->Realign();
}

void FormWindow::resizeEvent(QResizeEvent*) { PlaceChildren(); }

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) input::Activated(form_);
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

TForm::TForm(TComponent* Owner) : TWinControl(Owner, new Impl), canvas_(this) {
  impl()->window = new FormWindow(this);
  impl()->placement = std::make_unique<WindowPlacement>(impl()->window);
  impl()->placement->SetOnLost([this] { input::WindowLost(this); });
  impl()->keys = new DialogKeys(this, impl()->window);
  impl()->widget = impl()->window;
  impl()->window->setAutoFillBackground(false);
  TakeDefaults();
}

TForm::~TForm() {
  delete impl()->window;
  impl()->widget = nullptr;
}

TForm::Impl* TForm::impl() const { return static_cast<Impl*>(TControl::impl()); }

std::string TForm::Caption() const { return impl()->window->windowTitle().toStdString(); }
void TForm::SetCaption(const std::string& Caption) { impl()->window->setWindowTitle(QString::fromStdString(Caption)); }

int TForm::ClientWidth() const { return impl()->window->client->width(); }
int TForm::ClientHeight() const { return impl()->window->client->height(); }

void TForm::ApplySize() {
  FormWindow* w = impl()->window;
  // The frame is fixed: the window is exactly as large as its client area and menu bar.
  w->setFixedSize(client_width_, client_height_ + w->MenuBarHeight(client_width_));
  w->PlaceChildren();
}

int TForm::Width() const {
  const QMargins frame = impl()->placement->Frame();
  return impl()->window->width() + frame.left() + frame.right();
}
int TForm::Height() const {
  const QMargins frame = impl()->placement->Frame();
  return impl()->window->height() + frame.top() + frame.bottom();
}

void TForm::SetBorderStyle(TBorderStyle Style) {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if (Style == bsSingle)
    flags |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
  else
    flags |= Qt::Dialog;
  impl()->window->setWindowFlags(flags);
  impl()->placement->SetFunctions(Style == bsSingle);
}

void TForm::SetColor(TColor Color) {
  color_ = Color;
  QPalette pal = impl()->window->palette();
  pal.setColor(QPalette::Window, QColor(ToQRgb(Color)));
  impl()->window->setPalette(pal);
  impl()->window->client->update();
}

void TForm::SetFont(const TFont& Font) {
  font_ = Font;
  QFont f(QString::fromStdString(Font.Name));
  f.setPixelSize(Font.Height > 0 ? Font.Height : kDefaultFontHeight);
  f.setBold((Font.Style & fsBold) != 0);
  impl()->window->setFont(f);
}

void TForm::SetIcon(const std::string& Resource) { impl()->window->setWindowIcon(QIcon(ResourcePath(Resource))); }

void TForm::SetMenu(TMainMenu* Menu) {
  menu_ = Menu;
  FormWindow* w = impl()->window;
  w->menu_bar = Menu ? FaceAccess::Impl(Menu)->bar.data() : nullptr;
  if (w->menu_bar) {
    w->menu_bar->setParent(w);
    w->menu_bar->show();
  }
  ApplySize();
}

void TForm::CenterOnScreen() { impl()->placement->Centre(); }

void TForm::OrderForTab(const std::vector<TWinControl*>& Order) {
  for (std::size_t i = 1; i < Order.size(); ++i)
    QWidget::setTabOrder(FaceAccess::Impl(Order[i - 1])->widget, FaceAccess::Impl(Order[i])->widget);
}

void TForm::KeepFocus(TWinControl* Control) { impl()->last_focus = FaceAccess::Impl(Control)->widget; }

void TForm::ShowNative() {
  FormWindow* w = impl()->window;
  impl()->keys->Watch(w);
  w->winId();  // the native window exists before it shows: BeforeShow sets its hints there
  impl()->placement->BeforeShow();
  w->show();
  w->activateWindow();
  if (impl()->last_focus) impl()->last_focus->setFocus(Qt::OtherFocusReason);
  // A platform that never moved its focus away from this window (the offscreen
  // one, when the window was hidden) sends no new activation on showing it again.
  if (!w->isActiveWindow() && QGuiApplication::focusWindow() == w->windowHandle()) QApplication::setActiveWindow(w);
}

void TForm::Hide() {
  FormWindow* w = impl()->window;
  if (QWidget* f = w->focusWidget()) impl()->last_focus = f;
  SettleFrame(w);
  w->hide();
}

void TForm::Close() { impl()->window->close(); }

// Qt holds back the input of the other windows while a modal one is shown.
void TForm::BeginModal() { impl()->window->setWindowModality(Qt::ApplicationModal); }
void TForm::EndModal() {}

void TForm::RunModalLoop() {
  QEventLoop loop;
  impl()->loop = &loop;
  if (modal_result_ == mrNone) loop.exec(QEventLoop::DialogExec);
  impl()->loop = nullptr;
}

void TForm::WakeModalLoop() {
  if (impl()->loop) impl()->loop->quit();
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
