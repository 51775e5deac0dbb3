// Where a top-level window stands on the screen and what its frame offers.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <functional>
#include <set>

class QWidget;

// A window manager frames a window only after it is mapped, may tell its frame
// later still, and may place the window by its own policy before it honours a
// position, or apply an earlier request of the toolkit's after a later one. So
// centring is a request that stays open: the window is moved when asked, and
// again on each report of the window system that finds it elsewhere, for a while
// after it has stood centred. Only where a request of the program's own could
// have put it: any other place, once it has stood centred, is the player's, and
// kept. The window system counts in device pixels; so does the placement.
class WindowPlacement : public QAbstractNativeEventFilter {
 public:
  explicit WindowPlacement(QWidget* window);
  ~WindowPlacement() override;
  WindowPlacement(const WindowPlacement&) = delete;
  WindowPlacement& operator=(const WindowPlacement&) = delete;

  // The frame around the window (left, top, right, bottom): as the window
  // system reports it, or the last one it reported, or none. In the window's own
  // pixels, like its size.
  QMargins Frame() const;

  // Centres the window by its outer size, now and once the frame is known.
  void Centre();

  // What the frame offers: moving and closing, and minimising if Minimise is
  // set. The size is fixed, so nothing resizes or maximises the window.
  void SetFunctions(bool Minimise) { minimise_ = Minimise; }
  // Called before every showing: tells the window manager the frame's functions;
  // on Wayland, names the window's owner instead.
  void BeforeShow();
  // On Wayland, makes a dialog (not a main window) a dialog of the program's
  // active window, or of its visible main window.
  static void OwnByActiveWindow(QWidget* Window);

  // Called when the window system destroys the window from outside (not the
  // toolkit, which would have made a new one first).
  void SetOnLost(std::function<void()> Lost) { lost_ = std::move(Lost); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  // Positions, sizes and frames below are in device pixels, as the window system counts.
  qreal Ratio() const;
  QMargins DeviceFrame() const;
  QSize DeviceScreen() const;
  QPoint ClientTarget(const QMargins& frame, QSize size) const;
  void Expect(QPoint client, const QMargins& frame);
  void Schedule();
  void Check();

  QWidget* window_;
  std::function<void()> lost_;
  bool x11_;
  bool minimise_ = false;
  bool pending_ = false;  // a centring not yet seen through
  bool stood_centred_ = false;
  std::set<int> ours_x_, ours_y_;  // where the manager's answers to our requests may put the client
  bool scheduled_ = false;         // a check is queued
  int moves_ = 0;                  // moves made for the open centring
  QElapsedTimer since_move_;
  mutable QMargins known_;  // the last frame the window system reported
};
