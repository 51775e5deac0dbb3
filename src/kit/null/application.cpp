// The null face's application: its window system's queue of events, the timers
// that come due on the steady clock, the loops over both, and the error box,
// which is written to the standard error instead of shown.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <thread>

#include "face_events.h"
#include "null.h"

namespace {
std::deque<std::function<void()>> queue;
std::vector<TTimer::Impl*> timers;
std::vector<null::ErrorBox> error_boxes;
bool loop_ended = false;

// Runs what is queued now (not what those events queue) and the timers due; true if any ran.
bool RunWaiting() {
  bool ran = false;
  for (std::size_t n = queue.size(); n > 0 && !queue.empty(); --n) {
    std::function<void()> event = std::move(queue.front());
    queue.pop_front();
    event();
    ran = true;
  }
  const auto now = std::chrono::steady_clock::now();
  // A copy: a tick may start or stop timers.
  for (TTimer::Impl* t : std::vector<TTimer::Impl*>(timers)) {
    if (std::find(timers.begin(), timers.end(), t) == timers.end() || !t->running || t->next > now) continue;
    t->next = now + std::chrono::milliseconds(t->interval);
    input::Ticked(t->timer);
    ran = true;
  }
  return ran;
}
}  // namespace

void null::Post(std::function<void()> event) { queue.push_back(std::move(event)); }

void null::RunEventsFor(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!RunWaiting()) {
    if (std::chrono::steady_clock::now() >= end) return;
    auto wake = end;
    for (const TTimer::Impl* t : timers)
      if (t->running) wake = std::min(wake, t->next);
    std::this_thread::sleep_until(wake);
  }
}

bool null::RunQueued() { return RunWaiting(); }
bool null::Queued() { return !queue.empty(); }
bool null::LoopEnded() { return loop_ended; }

const std::vector<null::ErrorBox>& null::ErrorBoxes() { return error_boxes; }

// With no player, only the timers would ever come again, and they end nothing:
// the loop ends once nothing is queued.
void face::RunMainLoop() {
  while (!loop_ended && !queue.empty()) RunWaiting();
}
void face::EndMainLoop() { loop_ended = true; }
void face::ProcessMessages() { RunWaiting(); }

// No screen to show it on: the box's caption and text go to the standard error,
// and the player has closed it at once.
void face::ShowErrorBox(const std::string& text, const std::string& caption) {
  error_boxes.push_back({text, caption});
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

int face::ScreenWidth() { return null::kScreenWidth; }
int face::ScreenHeight() { return null::kScreenHeight; }

// ---- timer ----

TTimer::Impl* face::NewTimer(TTimer* timer) {
  auto* impl = new TTimer::Impl;
  impl->timer = timer;
  timers.push_back(impl);
  return impl;
}
void face::StartTimer(TTimer::Impl* timer, int interval) {
  if (timer->running) return;
  timer->running = true;
  timer->interval = interval;
  timer->next = std::chrono::steady_clock::now() + std::chrono::milliseconds(interval);
}
void face::StopTimer(TTimer::Impl* timer) { timer->running = false; }
void face::DeleteTimer(TTimer::Impl* timer) {
  std::erase(timers, timer);
  delete timer;
}
