// The null face's application: its window system's queue of events, the loops
// over it and the timers (timers.cpp), and the error box, which is written to the
// standard error instead of shown.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <thread>

#include "null.h"

namespace {
std::deque<std::function<void()>> queue;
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
  return null::TickDueTimers() || ran;
}
}  // namespace

void null::Post(std::function<void()> event) { queue.push_back(std::move(event)); }

void null::RunEventsFor(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!RunWaiting()) {
    if (std::chrono::steady_clock::now() >= end) return;
    std::this_thread::sleep_until(std::min(end, null::NextTick()));
  }
}

bool null::RunQueued() { return RunWaiting(); }
bool null::Queued() { return !queue.empty(); }
bool null::LoopEnded() { return loop_ended; }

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
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

int face::ScreenWidth() { return null::kScreenWidth; }
int face::ScreenHeight() { return null::kScreenHeight; }
