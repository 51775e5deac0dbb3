/*
 * Builds the Qt widgets behind labels, edit boxes, buttons and speed buttons, and carries
 * captions, fonts and text over to them as UTF-8. The New functions wrap a fresh widget with
 * OnWidget; later calls reach it through FaceAccess::Impl and static_cast it to the type made
 * here. Nothing checks that cast, so a changed widget class must be changed in every function that
 * casts to it. Clicks travel the other way, from Qt's signal through a lambda to the input
 * functions.
 */
#include "stdctrls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>

#include "accessible.h"
#include "controls_impl.h"
#include "face.h"
#include "face_contract.h"
#include "face_events.h"
#include "graphics_impl.h"
#include "line_box.h"

namespace {

// The style marks the default button as it marks a focused one, so the focus
// could leave the default button unseen: it gets the style's focus frame too.
class PushButton : public QPushButton {
 protected:
  // The base class paints first, so the focus frame lies on top of the finished button.
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (!isDefault() || !hasFocus()) return;
    QStyleOptionButton button;
    initStyleOption(&button);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
    frame.backgroundColor = palette().color(QPalette::Button);
    frame.state |= QStyle::State_KeyboardFocusChange;  // shown whichever way the focus came
    QStylePainter(this).drawPrimitive(QStyle::PE_FrameFocusRect, frame);
  }
};

// With no margin or indent, the text fills the label exactly, which SizeLabel counts on when it
// measures the text alone.
QLabel* NewLabelWidget() {
  auto* l = new QLabel;
  l->setMargin(0);
  l->setIndent(0);
  l->setContentsMargins(0, 0, 0, 0);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Left to itself, QLabel guesses the format, and a caption such as "<b>x</b>" would lose its
  // tags.
  l->setTextFormat(Qt::PlainText);
  l->setProperty(kLayerLabel, true);
  return l;
}

}  // namespace

TControl::Impl* face::NewLabel() { return OnWidget(NewLabelWidget()); }

void face::ShowLabelText(TLabel* label) {
  static_cast<QLabel*>(FaceAccess::Impl(label)->widget)->setText(QString::fromStdString(label->Caption()));
}

void face::SetLabelFont(TLabel* label, const TFont& font) {
  QWidget* w = FaceAccess::Impl(label)->widget;
  QFont f(QString::fromStdString(font.Name));
  // Qt refuses a pixel size of zero or less, so such a height falls back to the default.
  f.setPixelSize(font.Height > 0 ? font.Height : kDefaultFontHeight);
  f.setBold((font.Style & fsBold) != 0);
  w->setFont(f);
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, QColor(ToQRgb(font.Color)));
  w->setPalette(pal);
}

// Measures the text and font the widget holds now, so it has to run after ShowLabelText and
// SetLabelFont. An empty caption gives width 0 but still a full line's height.
void face::SizeLabel(TLabel* label) {
  QWidget* w = FaceAccess::Impl(label)->widget;
  const QFontMetrics fm(w->font());
  const QString text = static_cast<QLabel*>(w)->text();
  w->resize(fm.horizontalAdvance(text), fm.height());
}

// An edit box takes text of any length, and a long one costs no more to edit than a short one.
TControl::Impl* face::NewEdit() { return OnWidget(new LineBox); }
std::string face::EditText(const TEdit* edit) {
  return static_cast<LineBox*>(FaceAccess::Impl(edit)->widget)->text().toStdString();
}
void face::SetEditText(TEdit* edit, const std::string& text) {
  static_cast<LineBox*>(FaceAccess::Impl(edit)->widget)->setText(QString::fromStdString(text));
}

TControl::Impl* face::NewButton(TButton* button) {
  auto* b = new PushButton;
  // In a dialog, an auto-default button becomes the default when it gets the focus; with this off,
  // ShowDefaultButton decides.
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, [button] { input::ButtonClicked(button); });
  return OnWidget(b);
}
void face::ShowButtonCaption(TButton* button) {
  static_cast<QPushButton*>(FaceAccess::Impl(button)->widget)->setText(QString::fromStdString(button->Caption()));
}
void face::ShowDefaultButton(TButton* button, bool is_default) {
  static_cast<QPushButton*>(FaceAccess::Impl(button)->widget)->setDefault(is_default);
}
// Goes through Qt's click, so it reaches input::ButtonClicked as a mouse click does, and a
// disabled button ignores it.
void face::PressButton(TButton* button) { static_cast<QPushButton*>(FaceAccess::Impl(button)->widget)->click(); }

TControl::Impl* face::NewSpeedButton(TSpeedButton* button) {
  auto* b = new QToolButton;
  // A click leaves the focus where it was, for instance in an edit box.
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QObject::connect(b, &QToolButton::clicked, [button] { input::Clicked(button); });
  return OnWidget(b);
}
void face::ShowSpeedButtonCaption(TSpeedButton* button) {
  static_cast<QToolButton*>(FaceAccess::Impl(button)->widget)->setText(QString::fromStdString(button->Caption()));
}
void face::SetSpeedButtonRightToLeft(TSpeedButton* button, bool right_to_left) {
  FaceAccess::Impl(button)->widget->setLayoutDirection(right_to_left ? Qt::RightToLeft : Qt::LeftToRight);
}
