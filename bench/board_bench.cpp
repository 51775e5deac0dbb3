// The real code paths of a press and a new game at the start board, 40 x 40 at
// 20 pixels and 190 x 190 at 4 pixels, each against the bare cost of filling and
// copying the same pixel area, with the ratios printed at the end of the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstring>
#include <map>
#include <string>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "testing.h"

namespace {

struct Size {
  int side, cell;
};
constexpr Size kSizes[] = {{9, 20}, {40, 20}, {190, 4}};

void Setup(const Size& s, int mines) {
  Form1->CellCount = s.side;
  Form1->CellSize = s.cell;
  Form1->MineCount = mines;
  Form1->SpeedButton1Click(nullptr);
}

// Opens every cell: digits of every colour and the mines' discs.
void OpenAll() {
  for (int x = 1; x <= Form1->CellCount; ++x)
    for (int y = 1; y <= Form1->CellCount; ++y) Form1->Opened[x][y] = 1;
}

void BM_DrawBoard(benchmark::State& state) {
  const Size s = kSizes[state.range(0)];
  Setup(s, s.side * s.side / 4);
  if (state.range(1)) OpenAll();
  for (auto _ : state) Form1->DrawBoard();
  state.SetLabel(std::to_string(s.side) + "x" + std::to_string(s.side) + (state.range(1) ? " opened" : " covered"));
}
BENCHMARK(BM_DrawBoard)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The floor: filling the board's pixel area once and copying it, as plain memory.
void BM_PixelFloor(benchmark::State& state) {
  const Size s = kSizes[state.range(0)];
  const int px = s.side * s.cell;
  QImage image(2000, 2000, QImage::Format_RGB32), window(px, px, QImage::Format_RGB32);
  for (auto _ : state) {
    for (int y = 0; y < px; ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      std::fill(row, row + px, QRgb(0xFFF0F0F0));
    }
    for (int y = 0; y < px; ++y) std::memcpy(window.scanLine(y), image.constScanLine(y), std::size_t(px) * 4);
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(s.side) + "x" + std::to_string(s.side));
}
BENCHMARK(BM_PixelFloor)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// A left press that opens a whole mine-free board, with its repaint.
void BM_OpenWholeBoard(benchmark::State& state) {
  const Size s = kSizes[state.range(0)];
  Setup(s, 0);
  for (auto _ : state) {
    state.PauseTiming();
    for (int x = 1; x <= s.side; ++x)
      for (int y = 1; y <= s.side; ++y) Form1->Opened[x][y] = 0;
    state.ResumeTiming();
    Form1->FormMouseDown(Form1, mbLeft, 0, 0, Form1->Panel1->Height());
  }
  state.SetLabel(std::to_string(s.side) + "x" + std::to_string(s.side));
}
BENCHMARK(BM_OpenWholeBoard)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// A new game with the most mines the limit allows; the window keeps its size
// after the first one, so resizing is not part of the figure.
void BM_NewGameFullest(benchmark::State& state) {
  const Size s = kSizes[state.range(0)];
  Setup(s, 0);
  for (auto _ : state) {
    Form1->MineCount = s.side * s.side - 10;
    Form1->SpeedButton1Click(nullptr);
  }
  state.SetLabel(std::to_string(s.side) + "x" + std::to_string(s.side) + ", " + std::to_string(s.side * s.side - 10) +
                 " mines");
}
BENCHMARK(BM_NewGameFullest)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then every figure next to the pixel floor of its size.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians_[r.run_name.function_name + "/" + r.run_name.args] = {r.GetAdjustedRealTime(), r.report_label};
      else if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
        medians_[r.run_name.function_name + "/" + r.run_name.args] = {r.GetAdjustedRealTime(), r.report_label};
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-34s %12s %12s %8s\n", "figure (median)", "time (us)", "floor (us)", "ratio");
    for (const auto& [name, value] : medians_) {
      if (name.rfind("BM_PixelFloor", 0) == 0) continue;
      const std::string size = name.substr(name.find('/') + 1, 1);
      const auto floor = medians_.find("BM_PixelFloor/" + size);
      if (floor == medians_.end()) continue;
      std::printf("%-34s %12.1f %12.1f %8.1f\n", (name.substr(0, name.find('/')) + " " + value.second).c_str(),
                  value.first, floor->second.first, value.first / floor->second.first);
    }
  }

 private:
  std::map<std::string, std::pair<double, std::string>> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Application->Initialize();
  Application->SetErrorReporter([](const std::string&, const std::string&) {});
  Application->CreateForm(Form1);
  Application->CreateForm(OKRightDlg);
  Application->CreateForm(AboutBox);
  Form1->Show();
  QApplication::processEvents();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Application->DestroyComponents();  // the windows go before the toolkit does
  return 0;
}
