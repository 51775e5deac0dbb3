// One start-up, measured from inside: "game" starts the real program's three
// windows and its first new game, "bare" shows a plain Qt window of the same
// size, "label" the same window with one line of text (which makes Qt load its
// font database, as any window with text must). Prints the monotonic time at which the main window was first shown and
// the resident memory after the first new game (or after showing, for "bare").
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

namespace {

long long MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const bool game = std::strcmp(argv[1], "game") == 0;
  long long shown = 0;
  if (game) {
    Application->Initialize();
    Application->SetTitle("Kelmora Сапёр");
    Application->CreateForm(Form1);
    Application->CreateForm(OKRightDlg);
    Application->CreateForm(AboutBox);
    Form1->Show();
    QApplication::processEvents();
    shown = MonotonicNs();
    Form1->SpeedButton1Click(nullptr);
    QApplication::processEvents();
  } else {
    int qargc = 1;
    QApplication app(qargc, argv);
    QWidget window;
    window.setFixedSize(231, 310);
    if (std::strcmp(argv[1], "label") == 0) (new QLabel("000", &window))->move(8, 8);
    window.show();
    QApplication::processEvents();
    shown = MonotonicNs();
  }
  std::printf("%lld %ld\n", shown, ResidentKiB());
  std::fflush(stdout);
  std::_Exit(0);
}
