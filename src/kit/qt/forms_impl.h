// Qt side of a form: the top-level window, its menu bar and its client area.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "controls_impl.h"
#include "forms.h"
#include "placement.h"

class QEventLoop;
class QMenuBar;
class QScrollArea;

// The client area: background, the last board copy, and the mouse presses.
class ClientArea : public QWidget {
 public:
  ClientArea(TForm* form, QWidget* parent) : QWidget(parent), form_(form) {}
  QImage shown;  // the last copy made through the form's canvas
  QPoint shown_at;
  bool has_copy = false;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Deliver(QMouseEvent* event, TShiftState extra);
  TForm* form_;
};

class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm* form);
  TForm* form() const { return form_; }
  ClientArea* client = nullptr;
  QMenuBar* menu_bar = nullptr;
  // Only while the window with its client area would not fit the screen: the client
  // area, at its whole size, scrolls in the part of the window there is room for.
  QScrollArea* scroller = nullptr;
  // The text a screen reader reads as the window opens (DescribeWindow); told
  // only when asked, as a change would be spoken again.
  QString reader_description;
  void PlaceChildren();
  int MenuBarHeight(int width) const;
  void SizeClient(int width, int height);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TForm* form_;
};

// Enter and Escape, for every control of the window; watches the controls there are at each showing.
class DialogKeys : public QObject {
 public:
  DialogKeys(TForm* form, QObject* parent) : QObject(parent), form_(form) {}
  void Watch(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm* form_;
};

struct TForm::Impl : TControl::Impl {
  FormWindow* window = nullptr;
  QEventLoop* loop = nullptr;
  QPointer<QWidget> last_focus;
  std::unique_ptr<WindowPlacement> placement;
  DialogKeys* keys = nullptr;  // owned by the window
};
