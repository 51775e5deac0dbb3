// What a huge text typed into the settings dialog costs: the error box that
// quotes it, from the report to the box painted and closed, and a key typed
// into an edit box that holds it. On the real windows (offscreen by default).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <string>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "line_box.h"
#include "testing.h"

namespace {

// The box is closed from inside its own modal loop once it has been painted.
void BM_ErrorBox(benchmark::State& state) {
  const std::string message = "'" + std::string(state.range(0), '7') + "' is not a valid integer value";
  for (auto _ : state) {
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      box->repaint();
      box->button(QMessageBox::Ok)->click();
    });
    Application->ShowException(message);
  }
  state.SetLabel(std::to_string(state.range(0)) + " characters");
}
BENCHMARK(BM_ErrorBox)->Arg(40)->Arg(40000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One key typed at the end of the box's text, and the box painted again.
void BM_KeyInEditBox(benchmark::State& state) {
  auto* line = static_cast<LineBox*>(kit_testing::WidgetOf(OKRightDlg->Edit1));
  line->setText(QString(state.range(0), QChar('7')));
  line->setCursorPosition(line->text().size());
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(line, &press);
    line->repaint();
    state.PauseTiming();
    line->backspace();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(state.range(0)) + " characters");
}
BENCHMARK(BM_KeyInEditBox)->Arg(40)->Arg(40000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->CreateForm(OKRightDlg);
  Application->CreateForm(AboutBox);
  Form1->Show();
  OKRightDlg->Show();
  QApplication::processEvents();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Application->DestroyComponents();
  return 0;
}
