// The board's painting in the browser, on the web face: DrawBoard at 190 x 190
// cells of 4 pixels, covered and opened, against the floor of one putImageData
// of the same area; and a press that opens a whole mine-free board, timed to
// the start of the frame that paints it, the press at moments spread over a
// frame, with the share of presses shown within a frame's time. Built twice, with and
// without Asyncify, to tell what Asyncify costs; bench/web_board.mjs runs both
// in Chromium and Firefox and prints the medians.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

// clang-format off
// The floor: one putImageData of a w x h area onto a canvas of the page, in ms.
EM_JS(double, put_image_floor, (int w, int h, int count), {
  const canvas = document.createElement("canvas");
  canvas.width = w;
  canvas.height = h;
  document.body.appendChild(canvas);
  const g = canvas.getContext("2d");
  const image = new ImageData(new Uint8ClampedArray(w * h * 4).fill(240), w, h);
  const start = performance.now();
  for (let i = 0; i < count; i++) g.putImageData(image, 0, 0);
  g.getImageData(0, 0, 1, 1);  // the work done, not only queued
  const ms = (performance.now() - start) / count;
  canvas.remove();
  return ms;
});
// The page's answer: the figures as one line of JSON.
EM_JS(void, report, (const char* json), { globalThis.kitBenchDone(JSON.parse(UTF8ToString(json))); });
#if KELMORA_BENCH_FRAMES
// Returns `delay` ms after the start of a frame: a press comes at any moment of one.
EM_ASYNC_JS(void, into_a_frame, (double delay), {
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, delay)));
});
// Returns at the start of the next frame, the one that paints what came before.
EM_ASYNC_JS(void, next_frame, (), { await new Promise((resolve) => requestAnimationFrame(resolve)); });
#endif
// clang-format on

namespace {

constexpr int kSide = 190, kCell = 4, kBatches = 15, kPerBatch = 10;

double Median(std::vector<double> xs) {
  std::sort(xs.begin(), xs.end());
  return xs[xs.size() / 2];
}

// The median of batches, each the mean of its runs: the browsers' clocks are
// coarse (Firefox gives whole milliseconds), a batch is not.
template <class Step>
double TimeMs(Step step) {
  std::vector<double> batches;
  for (int b = 0; b < kBatches; ++b) {
    const double start = emscripten_get_now();
    for (int i = 0; i < kPerBatch; ++i) step();
    batches.push_back((emscripten_get_now() - start) / kPerBatch);
  }
  return Median(batches);
}

void NewGame(int mines) {
  Form1->CellCount = kSide;
  Form1->CellSize = kCell;
  Form1->MineCount = mines;
  Form1->SpeedButton1Click(nullptr);
}

void CloseAll() {
  for (int x = 1; x <= kSide; ++x)
    for (int y = 1; y <= kSide; ++y) Form1->Opened[x][y] = 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  Application->Initialize(argc, argv);
  Application->SetTitle("Kelmora Сапёр");
  Application->CreateForm(Form1);
  Application->CreateForm(OKRightDlg);
  Application->CreateForm(AboutBox);
  Form1->Show();

  NewGame(kSide * kSide / 4);
  const double covered = TimeMs([] { Form1->DrawBoard(); });
  for (int x = 1; x <= kSide; ++x)
    for (int y = 1; y <= kSide; ++y) Form1->Opened[x][y] = 1;
  const double opened = TimeMs([] { Form1->DrawBoard(); });
  const double floor =
      Median({put_image_floor(kSide * kCell, kSide * kCell, 50), put_image_floor(kSide * kCell, kSide * kCell, 50),
              put_image_floor(kSide * kCell, kSide * kCell, 50)});

  // A left press on a mine-free board opens all of it.
  NewGame(0);
  const double press = TimeMs([] {
    CloseAll();
    Form1->FormMouseDown(Form1, mbLeft, 0, 0, Form1->Panel1->Height());
  });
  std::string painted = "null";
#if KELMORA_BENCH_FRAMES
  // Presses at moments spread over a frame: the time to the frame that shows
  // the press, and how many presses it showed within a frame's time (at 60
  // frames a second) of the press.
  std::vector<double> frames;
  int at_next = 0;
  for (int i = 0; i < 2 * kBatches; ++i) {
    CloseAll();
    into_a_frame(16.0 * i / (2 * kBatches));
    const double start = emscripten_get_now();
    Form1->FormMouseDown(Form1, mbLeft, 0, 0, Form1->Panel1->Height());
    next_frame();
    frames.push_back(emscripten_get_now() - start);
    at_next += frames.back() <= 1000.0 / 60;
  }
  painted = std::to_string(Median(frames)) + ",\"shownAtNextFrame\":" + std::to_string(100.0 * at_next / frames.size());
#endif
  const std::string json = "{\"drawCovered\":" + std::to_string(covered) + ",\"drawOpened\":" + std::to_string(opened) +
                           ",\"putImageData\":" + std::to_string(floor) +
                           ",\"openWholeBoard\":" + std::to_string(press) + ",\"openToPainted\":" + painted + "}";
  report(json.c_str());
  return 0;
}
