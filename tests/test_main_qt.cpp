// Test entry: the toolkit on Qt's offscreen platform unless a display is asked for.
#include <gtest/gtest.h>

#include <QApplication>

#include "application.h"

namespace {
// The offscreen platform warns about every window feature it lacks; those lines
// are noise in test logs.
QtMessageHandler previous = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  previous(type, context, message);
}
}  // namespace

int main(int argc, char** argv) {
  previous = qInstallMessageHandler(QuietHandler);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Application->Initialize();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
