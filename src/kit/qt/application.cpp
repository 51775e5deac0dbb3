#include "application.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "accessible.h"
#include "display.h"
#include "face.h"
#include "face_contract.h"
#include "forms_impl.h"
#include "graphics_impl.h"
#include "message_fit.h"

namespace {

// The error box. Ctrl+C copies its caption and the whole text, so a player can paste the message.
class ErrorBox : public QMessageBox {
 public:
  // The text is shown as it stands: what the player typed is never read as markup.
  ErrorBox(const QString& caption, const QString& text)
      : QMessageBox(QMessageBox::Critical, caption, "", Ok), full_(text) {
    setTextFormat(Qt::PlainText);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The box grows to half the screen's width before it wraps; the icon and margins take the rest.
    const int width = std::min(screen.width() / 2, 500) - 100;
    const QFontMetrics metrics(font());
    const std::u16string fitted = FitMessage(
        text.toStdU16String(), [&](char16_t c) { return metrics.horizontalAdvance(QChar(c)); }, std::max(width, 100),
        std::max(screen.height() / 2 / metrics.lineSpacing(), 1));
    setText(QString::fromStdU16String(fitted));
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(windowTitle() + "\n" + full_);
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

 private:
  QString full_;
};
// While the toolkit starts, what it says is held back: if it cannot start, the
// player reads one line of ours instead of its fatal message and a core dump.
std::vector<std::pair<QtMsgType, QString>>* held_messages = nullptr;
std::string starting_platform;

void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "kelmora-saper: cannot start the window system '%s'\n", starting_platform.c_str());
    std::_Exit(1);
  }
  if (held_messages) held_messages->emplace_back(type, text);
}

// The window system is chosen before the toolkit starts; with none to show a
// window on, the program says which is missing and ends.
void StartToolkit(int argc, char** argv) {
  const DisplayFacts facts = ReadDisplayFacts(argc, argv);
  const DisplayChoice choice = ChooseDisplay(facts);
  if (!choice.error.empty()) {
    std::fprintf(stderr, "kelmora-saper: %s\n", choice.error.c_str());
    std::exit(1);
  }
  // The program takes no command line of its own; the toolkit gets its own options
  // as the player gave them, with the platform chosen.
  static std::string platform;
  platform = choice.platform.empty() ? facts.requested : choice.platform;
  static std::vector<std::string> args;
  static std::vector<char*> qt_argv;
  static int qt_argc = 0;
  args = ToolkitArguments(argc, argv, platform);
  qt_argv.clear();
  for (std::string& a : args) qt_argv.push_back(a.data());
  qt_argc = static_cast<int>(args.size());
  qt_argv.push_back(nullptr);
  starting_platform = platform.empty() ? facts.requested : platform;
  std::vector<std::pair<QtMsgType, QString>> held;
  held_messages = &held;
  const QtMessageHandler toolkit_handler = qInstallMessageHandler(HoldMessage);
  new QApplication(qt_argc, qt_argv.data());
  qInstallMessageHandler(toolkit_handler);
  held_messages = nullptr;
  for (const auto& [type, text] : held) qt_message_output(type, QMessageLogContext(), text);
}

// Whether the desktop's platform theme gave a palette of its own, read once at the start.
bool desktop_scheme = false;

// The classic look: the button face behind every window, black text on it, white boxes.
QPalette ClassicPalette() {
  QPalette pal = QApplication::style()->standardPalette();
  const QColor face(ToQRgb(ClassicColour(clBtnFace)));
  pal.setColor(QPalette::Window, face);
  pal.setColor(QPalette::Button, face);
  pal.setColor(QPalette::WindowText, QColor(ToQRgb(ClassicColour(clWindowText))));
  pal.setColor(QPalette::ButtonText, QColor(ToQRgb(ClassicColour(clBtnText))));
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  return pal;
}
}  // namespace

// The player's style (-style, QT_STYLE_OVERRIDE) is kept; with none named, the
// classic one. A platform theme's palette (a dark or high-contrast scheme) is
// kept; where the theme gives none, the toolkit starts on its style's standard
// palette, and the classic colours stand instead.
void face::StartApplication(int argc, char** argv) {
  if (!qApp) StartToolkit(argc, argv);
  InstallAccessibility();
  QApplication::setQuitOnLastWindowClosed(false);
  bool style_named = !qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE");
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-style") == 0 || std::strncmp(argv[i], "-style=", 7) == 0 ||
        std::strcmp(argv[i], "--style") == 0 || std::strncmp(argv[i], "--style=", 8) == 0)
      style_named = true;
  const QPalette desktop = QApplication::palette();
  desktop_scheme = desktop != QApplication::style()->standardPalette();
  // A new style brings its own palette: the desktop's is given back after it.
  if (!style_named) QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(desktop_scheme ? desktop : ClassicPalette());
  QFont font(QString::fromUtf8(kSansFace));
  font.setPixelSize(kDefaultFontHeight);
  QApplication::setFont(font);
}

TColor face::SystemColour(TColor colour) {
  if (!desktop_scheme) return ClassicColour(colour);
  const QPalette pal = QApplication::palette();
  QPalette::ColorRole role = QPalette::Window;
  switch (colour) {
    case clWindow:
      role = QPalette::Base;
      break;
    case clWindowText:
      role = QPalette::WindowText;
      break;
    case clBtnFace:
      role = QPalette::Window;
      break;
    case clBtnShadow:
      role = QPalette::Dark;
      break;
    case clBtnText:
      role = QPalette::ButtonText;
      break;
    case clBtnHighlight:
      role = QPalette::Light;
      break;
    default:
      return ClassicColour(colour);
  }
  return FromQRgb(pal.color(QPalette::Active, role).rgb());
}

void face::SetApplicationIcon(const std::string& resource) {
  QApplication::setWindowIcon(QIcon(ResourcePath(resource)));
}

void face::RunMainLoop() { QApplication::exec(); }

void face::EndMainLoop() { QCoreApplication::exit(0); }

void face::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void face::ShowErrorBox(const std::string& text, const std::string& caption) {
  ErrorBox box(QString::fromStdString(caption), QString::fromStdString(text));
  WindowPlacement::OwnByActiveWindow(&box);
  box.exec();
}
