#include "application.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "forms_impl.h"
#include "graphics_impl.h"

namespace {
TApplication application_instance;

// The error box. Ctrl+C copies its caption and text, so a player can paste the message.
class ErrorBox : public QMessageBox {
 public:
  // The text is shown as it stands: what the player typed is never read as markup.
  ErrorBox(const QString& caption, const QString& text) : QMessageBox(QMessageBox::Critical, caption, text, Ok) {
    setTextFormat(Qt::PlainText);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(windowTitle() + "\n" + text());
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
};
}  // namespace
TApplication* Application = &application_instance;

TApplication::TApplication() : TComponent(nullptr) {
  SetErrorHandler([this](const std::string& Message) { ShowException(Message); });
}

void TApplication::Initialize() {
  if (!qApp) {
    // The program takes no command line; Qt gets none either.
    static int argc = 1;
    static char name[] = "kelmora-saper";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QPalette pal = QApplication::style()->standardPalette();
  const QColor face(ToQRgb(clBtnFace));
  pal.setColor(QPalette::Window, face);
  pal.setColor(QPalette::Button, face);
  pal.setColor(QPalette::WindowText, QColor(ToQRgb(clWindowText)));
  pal.setColor(QPalette::ButtonText, QColor(ToQRgb(clWindowText)));
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  QApplication::setPalette(pal);
  QFont font(QString::fromUtf8(kSansFace));
  font.setPixelSize(11);
  QApplication::setFont(font);
}

void TApplication::SetIcon(const std::string& Resource) {
  QApplication::setWindowIcon(QIcon(QString::fromStdString(Resource)));
}

void TApplication::Run() {
  if (!main_form_) return;
  // Closing the main window ends the message loop; closing any other window never does.
  main_form_->impl()->window->setAttribute(Qt::WA_QuitOnClose, true);
  QApplication::setQuitOnLastWindowClosed(true);
  main_form_->Show();
  QApplication::exec();
  DestroyComponents();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::ShowException(const std::string& Message) {
  std::string text = Message;
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  if (reporter_) {
    reporter_(text, title_);
    return;
  }
  ErrorBox box(QString::fromStdString(title_), QString::fromStdString(text));
  box.exec();
}
