#include "stdctrls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "controls_impl.h"
#include "face_contract.h"
#include "face_events.h"
#include "graphics_impl.h"
#include "line_box.h"

namespace {

QLabel* NewLabel() {
  auto* l = new QLabel;
  l->setMargin(0);
  l->setIndent(0);
  l->setContentsMargins(0, 0, 0, 0);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

TLabel::TLabel(TComponent* Owner) : TControl(Owner, OnWidget(NewLabel())) {}

std::string TLabel::Caption() const { return static_cast<QLabel*>(impl_->widget)->text().toStdString(); }

void TLabel::SetCaption(const std::string& Caption) {
  static_cast<QLabel*>(impl_->widget)->setText(QString::fromStdString(Caption));
  AdjustSize();
}

void TLabel::SetFont(const TFont& Font) {
  QFont f(QString::fromStdString(Font.Name));
  f.setPixelSize(Font.Height > 0 ? Font.Height : kDefaultFontHeight);
  f.setBold((Font.Style & fsBold) != 0);
  impl_->widget->setFont(f);
  QPalette pal = impl_->widget->palette();
  pal.setColor(QPalette::WindowText, QColor(ToQRgb(Font.Color)));
  impl_->widget->setPalette(pal);
  AdjustSize();
}

void TLabel::AdjustSize() {
  const QFontMetrics fm(impl_->widget->font());
  const QString text = static_cast<QLabel*>(impl_->widget)->text();
  impl_->widget->resize(fm.horizontalAdvance(text), fm.height());
}

// An edit box takes text of any length, and a long one costs no more to edit than a short one.
TEdit::TEdit(TComponent* Owner) : TWinControl(Owner, OnWidget(new LineBox)) {}
std::string TEdit::Text() const { return static_cast<LineBox*>(impl_->widget)->text().toStdString(); }
void TEdit::SetText(const std::string& Text) {
  static_cast<LineBox*>(impl_->widget)->setText(QString::fromStdString(Text));
}

TButton::TButton(TComponent* Owner) : TWinControl(Owner, OnWidget(new QPushButton)) {
  auto* b = static_cast<QPushButton*>(impl_->widget);
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, [this] { Clicked(); });
}
std::string TButton::Caption() const { return static_cast<QPushButton*>(impl_->widget)->text().toStdString(); }
void TButton::SetCaption(const std::string& Caption) {
  static_cast<QPushButton*>(impl_->widget)->setText(QString::fromStdString(Caption));
}
void TButton::ShowDefault(bool Default) { static_cast<QPushButton*>(impl_->widget)->setDefault(Default); }
void TButton::Click() { static_cast<QPushButton*>(impl_->widget)->click(); }

TSpeedButton::TSpeedButton(TComponent* Owner) : TControl(Owner, OnWidget(new QToolButton)) {
  auto* b = static_cast<QToolButton*>(impl_->widget);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QObject::connect(b, &QToolButton::clicked, [this] { input::Clicked(this); });
}
std::string TSpeedButton::Caption() const { return static_cast<QToolButton*>(impl_->widget)->text().toStdString(); }
void TSpeedButton::SetCaption(const std::string& Caption) {
  static_cast<QToolButton*>(impl_->widget)->setText(QString::fromStdString(Caption));
}
void TSpeedButton::SetRightToLeft(bool RightToLeft) {
  impl_->widget->setLayoutDirection(RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}
