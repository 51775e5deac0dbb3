// The board's painting on the Windows face, run under Wine (scripts/wine-run):
// DrawBoard covered and opened, a press that opens a whole mine-free board and
// a new game with the most mines, at 9 x 9, 40 x 40 and 190 x 190, each beside
// the floor of filling and copying the same pixel area as plain memory, with
// its ratio. Medians of batches; the clock is the system's high-resolution one.
// An argument keeps only the figures whose names start with it
// ("DrawBoard 190"), for a profiler.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
// After the layer's headers: the platform's names RGB and TextOut are macros.
#include <windows.h>

namespace {

struct Size {
  int side, cell;
};
constexpr Size kSizes[] = {{9, 20}, {40, 20}, {190, 4}};
constexpr int kBatches = 15;

double NowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * double(t.QuadPart) / double(frequency.QuadPart);
}

// The median of batches, each the mean of as many runs as fill about 20 ms
// (at least one): `prepare` runs untimed before each run.
template <class Prepare, class Step>
double TimeMs(Prepare prepare, Step step) {
  prepare();
  double start = NowMs();
  step();
  const double once = std::max(NowMs() - start, 1e-3);
  const int runs = std::clamp(int(20.0 / once), 1, 1000);
  std::vector<double> batches;
  for (int b = 0; b < kBatches; ++b) {
    double spent = 0;
    for (int i = 0; i < runs; ++i) {
      prepare();
      start = NowMs();
      step();
      spent += NowMs() - start;
    }
    batches.push_back(spent / runs);
  }
  std::sort(batches.begin(), batches.end());
  return batches[batches.size() / 2];
}

void NewGame(const Size& s, int mines) {
  Form1->CellCount = s.side;
  Form1->CellSize = s.cell;
  Form1->MineCount = mines;
  Form1->SpeedButton1Click(nullptr);
}

void SetAll(int opened) {
  for (int x = 1; x <= Form1->CellCount; ++x)
    for (int y = 1; y <= Form1->CellCount; ++y) Form1->Opened[x][y] = opened;
}

// Filling the board's area of a 2000-pixel-wide picture and copying it out.
double FloorMs(const Size& s) {
  const int px = s.side * s.cell;
  static std::vector<std::uint32_t> picture(2000 * 2000), window;
  window.resize(std::size_t(px) * px);
  return TimeMs([] {},
                [&] {
                  for (int y = 0; y < px; ++y) std::fill_n(&picture[std::size_t(y) * 2000], px, 0x00F0F0F0u);
                  for (int y = 0; y < px; ++y)
                    std::memcpy(&window[std::size_t(y) * px], &picture[std::size_t(y) * 2000], std::size_t(px) * 4);
                });
}

std::string wanted;

std::string Name(const char* figure, const Size& s, const char* what) {
  char name[64];
  std::snprintf(name, sizeof name, "%s %d%s%s", figure, s.side, *what ? " " : "", what);
  return name;
}

// Times `step` (after `prepare`, untimed) and prints it beside the floor, if it is wanted.
template <class Prepare, class Step>
void Figure(const char* figure, const Size& s, const char* what, double floor, Prepare prepare, Step step) {
  const std::string name = Name(figure, s, what);
  if (name.compare(0, wanted.size(), wanted) != 0) return;
  const double ms = TimeMs(prepare, step);
  std::printf("%-26s %8.3f ms, floor %7.3f ms, %6.1fx\n", (name + ":").c_str(), ms, floor, ms / floor);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  Application->SetErrorReporter([](const std::string&, const std::string&) {});
  Application->CreateForm(Form1);
  Application->CreateForm(OKRightDlg);
  Application->CreateForm(AboutBox);
  Form1->Show();
  Application->ProcessMessages();
  if (argc > 1) wanted = argv[1];
  for (const Size& s : kSizes) {
    const double floor = FloorMs(s);
    NewGame(s, s.side * s.side / 4);
    Figure(
        "DrawBoard", s, "covered", floor, [] {}, [] { Form1->DrawBoard(); });
    SetAll(1);
    Figure(
        "DrawBoard", s, "opened", floor, [] {}, [] { Form1->DrawBoard(); });
    NewGame(s, 0);
    Figure(
        "OpenWholeBoard", s, "", floor, [] { SetAll(0); },
        [] { Form1->FormMouseDown(Form1, mbLeft, 0, 0, Form1->Panel1->Height()); });
    Figure(
        "NewGameFullest", s, "", floor, [&] { Form1->MineCount = s.side * s.side - 10; },
        [] { Form1->SpeedButton1Click(nullptr); });
  }
  Application->DestroyComponents();
  return 0;
}
