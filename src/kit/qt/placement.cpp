#include "placement.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "face_contract.h"

namespace {

// Each move is answered by the window manager; one that keeps putting the window
// elsewhere is not fought for ever.
constexpr int kMaxMoves = 6;
// A manager may still act on requests made before the centring (a resize that
// carries the old position) after the window first stood centred: for this long
// after the last move, a report of another position is corrected. After it, the
// player's own moves are left alone.
constexpr int kSettleMs = 3000;

// The X server as seen by the placement: a few atoms and round trips. Replies
// are read at once, so the answers are the server's state, not Qt's cache.
class X11 {
 public:
  static X11* Get() {
    static std::unique_ptr<X11> instance = Make();
    return instance.get();
  }

  // The frame the window manager has put around the window, or nothing while
  // it has not said. With no window manager there is no frame.
  std::optional<QMargins> Extents(xcb_window_t w) {
    if (!ManagerRunning()) return QMargins();
    if (ManagerSupports(frame_extents_)) {
      const std::vector<uint32_t> v = Property(w, frame_extents_, XCB_ATOM_CARDINAL);
      if (v.size() != 4) return std::nullopt;
      return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));  // left, right, top, bottom
    }
    return TreeExtents(w);
  }

  bool Viewable(xcb_window_t w) {
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> r(
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr), &std::free);
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
  }

  // The client window's place on the screen and its size.
  std::optional<QRect> Client(xcb_window_t w) {
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
        xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> t(
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr), &std::free);
    if (!g || !t) return std::nullopt;
    return QRect(t->dst_x, t->dst_y, g->width, g->height);
  }

  // Asks for the client window at Client on the screen. The window manager reads
  // the request by the window's gravity: static gravity places the client
  // window itself, any other the frame's corner.
  void MoveClient(xcb_window_t w, QPoint client, const QMargins& frame) {
    QPoint at = client;
    if (Gravity(w) != XCB_GRAVITY_STATIC) at -= QPoint(frame.left(), frame.top());
    const std::array<uint32_t, 2> xy = {uint32_t(at.x()), uint32_t(at.y())};
    xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy.data());
    xcb_flush(c_);
  }

  // The frame's functions and decorations in the Motif hints, which every
  // common window manager reads; the input mode the toolkit set is kept.
  void SetFunctions(xcb_window_t w, bool minimise) {
    constexpr uint32_t kFunctions = 1, kDecorations = 2;
    constexpr uint32_t kFuncMove = 4, kFuncMinimize = 8, kFuncClose = 32;
    constexpr uint32_t kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32;
    std::vector<uint32_t> hints = Property(w, motif_hints_, motif_hints_);
    hints.resize(5, 0);
    hints[0] = (hints[0] & ~uint32_t(kFunctions | kDecorations)) | kFunctions | kDecorations;
    hints[1] = kFuncMove | kFuncClose | (minimise ? kFuncMinimize : 0);
    hints[2] = kDecorBorder | kDecorTitle | kDecorMenu | (minimise ? kDecorMinimize : 0);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, motif_hints_, motif_hints_, 32, 5, hints.data());
    xcb_flush(c_);
  }

  xcb_atom_t frame_extents() const { return frame_extents_; }

  QSize RootSize() {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    return QSize(screen->width_in_pixels, screen->height_in_pixels);
  }

 private:
  static std::unique_ptr<X11> Make() {
    auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!native || !native->connection()) return nullptr;
    return std::unique_ptr<X11>(new X11(native->connection()));
  }

  explicit X11(xcb_connection_t* c) : c_(c) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    frame_extents_ = Atom("_NET_FRAME_EXTENTS");
    supported_ = Atom("_NET_SUPPORTED");
    wm_check_ = Atom("_NET_SUPPORTING_WM_CHECK");
    motif_hints_ = Atom("_MOTIF_WM_HINTS");
  }

  xcb_atom_t Atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  }

  std::vector<uint32_t> Property(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, type, 0, 1024), nullptr), &std::free);
    if (!r || r->format != 32 || r->type != type) return {};
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(r.get()) / 4);
  }

  // A manager is running while the root names its check window; asked each
  // time, since one may start or stop while the program runs.
  bool ManagerRunning() { return !Property(root_, wm_check_, XCB_ATOM_WINDOW).empty(); }
  bool ManagerSupports(xcb_atom_t atom) {
    const std::vector<uint32_t> v = Property(root_, supported_, XCB_ATOM_ATOM);
    return std::find(v.begin(), v.end(), atom) != v.end();
  }

  uint32_t Gravity(xcb_window_t w) {
    constexpr uint32_t kWinGravityFlag = 1u << 9;
    const std::vector<uint32_t> hints = Property(w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    if (hints.size() < 18 || !(hints[0] & kWinGravityFlag)) return uint32_t(XCB_GRAVITY_NORTH_WEST);
    return hints[17];
  }

  // For a manager that does not publish its frame: the frame window is the
  // client's ancestor just below the root.
  std::optional<QMargins> TreeExtents(xcb_window_t w) {
    xcb_window_t top = w;
    for (;;) {
      std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> t(
          xcb_query_tree_reply(c_, xcb_query_tree(c_, top), nullptr), &std::free);
      if (!t) return std::nullopt;
      if (t->parent == root_ || t->parent == XCB_WINDOW_NONE) break;
      top = t->parent;
    }
    const std::optional<QRect> client = Client(w);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> f(
        xcb_get_geometry_reply(c_, xcb_get_geometry(c_, top), nullptr), &std::free);
    if (!client || !f) return std::nullopt;
    const QRect outer(f->x, f->y, f->width + 2 * f->border_width, f->height + 2 * f->border_width);
    return QMargins(client->left() - outer.left(), client->top() - outer.top(), outer.right() - client->right(),
                    outer.bottom() - client->bottom());
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t frame_extents_ = XCB_ATOM_NONE, supported_ = XCB_ATOM_NONE, wm_check_ = XCB_ATOM_NONE,
             motif_hints_ = XCB_ATOM_NONE;
};

}  // namespace

WindowPlacement::WindowPlacement(QWidget* window) : window_(window), x11_(X11::Get() != nullptr) {
  if (x11_) QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowPlacement::~WindowPlacement() = default;  // the filter removes itself

// The X server counts in device pixels; where the toolkit scales (a scale
// factor, or the screen's own DPI) the window's own sizes are in its pixels.
qreal WindowPlacement::Ratio() const { return window_->devicePixelRatioF(); }

QMargins WindowPlacement::Frame() const {
  const QMargins frame = DeviceFrame();
  const qreal r = Ratio();
  return QMargins(qRound(frame.left() / r), qRound(frame.top() / r), qRound(frame.right() / r),
                  qRound(frame.bottom() / r));
}

QMargins WindowPlacement::DeviceFrame() const {
  if (x11_) {
    if (window_->testAttribute(Qt::WA_WState_Created)) {
      if (std::optional<QMargins> m = X11::Get()->Extents(window_->winId())) known_ = *m;
    }
    return known_;
  }
  const QWindow* handle = window_->windowHandle();
  const QMargins m = handle ? handle->frameMargins() : QMargins();
  return m * Ratio();
}

QPoint WindowPlacement::ClientTarget(const QMargins& frame, QSize size) const {
  const QSize screen = DeviceScreen();
  const int outer_w = size.width() + frame.left() + frame.right();
  const int outer_h = size.height() + frame.top() + frame.bottom();
  const QPoint corner(CentredAt(screen.width(), outer_w), CentredAt(screen.height(), outer_h));
  return corner + QPoint(frame.left(), frame.top());
}

// The primary screen in device pixels: the X server's own root where it is the
// only screen, so no rounding of the scale can shift the middle.
QSize WindowPlacement::DeviceScreen() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (x11_ && QGuiApplication::screens().size() == 1) return X11::Get()->RootSize();
  return screen->geometry().size() * screen->devicePixelRatio();
}

void WindowPlacement::Centre() {
  const QMargins frame = DeviceFrame();
  const qreal r = Ratio();
  const bool on_screen =
      x11_ && window_->testAttribute(Qt::WA_WState_Created) && X11::Get()->Viewable(window_->winId());
  const std::optional<QRect> now = on_screen ? X11::Get()->Client(window_->winId()) : std::nullopt;
  const QPoint client = ClientTarget(frame, now ? now->size() : window_->size() * r);
  // Where the window stands, and where a request of the toolkit's made before this
  // one may still put it: the manager's answers to those are corrected; any other
  // position, once the window has stood centred, is the player's.
  ours_x_.clear();
  ours_y_.clear();
  Expect(client, frame);
  Expect(QPoint(qRound(window_->x() * r), qRound(window_->y() * r)), frame);
  Expect(QPoint(qRound(window_->geometry().x() * r), qRound(window_->geometry().y() * r)), frame);
  if (now) Expect(now->topLeft(), frame);
  if (on_screen) {
    X11::Get()->MoveClient(window_->winId(), client, frame);
  } else {
    // Not on screen yet: the position goes with the window when it is mapped.
    // The client geometry is given, so no frame the toolkit may guess is added.
    window_->setGeometry(QRect(QPoint(qRound(client.x() / r), qRound(client.y() / r)), window_->size()));
  }
  pending_ = x11_;
  stood_centred_ = false;
  moves_ = 0;
  since_move_.start();
}

// A request for this client position may land the client there or, read by
// another gravity, a frame's width or height away.
void WindowPlacement::Expect(QPoint client, const QMargins& frame) {
  for (int dx : {0, frame.left(), -frame.left()}) ours_x_.insert(client.x() + dx);
  for (int dy : {0, frame.top(), -frame.top()}) ours_y_.insert(client.y() + dy);
}

void WindowPlacement::BeforeShow() {
  if (x11_) {
    X11::Get()->SetFunctions(window_->winId(), minimise_);
    return;
  }
  OwnByActiveWindow(window_);
}

// A Wayland compositor places a window by its own policy; a window that names
// its owner is placed over it, and kept with it, as a dialog of the program.
void WindowPlacement::OwnByActiveWindow(QWidget* window) {
  if (!QGuiApplication::platformName().startsWith("wayland")) return;
  QWidget* owner = QApplication::activeWindow();
  if (owner == window || (owner && !owner->isVisible())) owner = nullptr;
  if (!owner) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window && w->isVisible() && w->windowType() == Qt::Window) owner = w;
  }
  window->winId();
  if (QWindow* handle = window->windowHandle()) {
    if (window->windowType() != Qt::Window) handle->setTransientParent(owner ? owner->windowHandle() : nullptr);
  }
}

bool WindowPlacement::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || !window_->testAttribute(Qt::WA_WState_Created)) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const xcb_window_t w = window_->winId();
  if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
      reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == w) {
    if (lost_) lost_();
    return false;
  }
  if (!pending_) return false;
  switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY:
      if (reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == w) Schedule();
      break;
    case XCB_MAP_NOTIFY:
      if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == w) Schedule();
      break;
    case XCB_REPARENT_NOTIFY:
      if (reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == w) Schedule();
      break;
    case XCB_PROPERTY_NOTIFY: {
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (p->window == w && p->atom == X11::Get()->frame_extents()) Schedule();
      break;
    }
    default:
      break;
  }
  return false;
}

// Checked after the toolkit has handled the event, once for a burst of events.
void WindowPlacement::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, window_, [this] { Check(); });
}

void WindowPlacement::Check() {
  scheduled_ = false;
  if (!pending_) return;
  if (since_move_.hasExpired(kSettleMs)) {
    pending_ = false;
    return;
  }
  X11* x = X11::Get();
  const xcb_window_t w = window_->winId();
  if (!x->Viewable(w)) return;
  const std::optional<QMargins> frame = x->Extents(w);
  if (!frame) return;  // its report is still to come
  known_ = *frame;
  const std::optional<QRect> client = x->Client(w);
  if (!client) return;
  const QPoint at = client->topLeft();
  const QPoint target = ClientTarget(*frame, client->size());
  if (at == target) {
    stood_centred_ = true;
    return;
  }
  if (stood_centred_ && !(ours_x_.count(at.x()) && ours_y_.count(at.y()))) {
    pending_ = false;  // moved by the player: it stays where it was put
    return;
  }
  if (!stood_centred_) Expect(at, *frame);  // the manager's own placement, before it first stood centred
  if (++moves_ > kMaxMoves) {
    pending_ = false;
    return;
  }
  Expect(target, *frame);
  x->MoveClient(w, target, *frame);
  since_move_.start();
}
