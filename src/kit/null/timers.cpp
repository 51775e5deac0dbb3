// The null face's timers: each comes due on the steady clock, a period after its
// start or its last tick.
#include <algorithm>

#include "face_events.h"
#include "null.h"

namespace {
std::vector<TTimer::Impl*> timers;
}  // namespace

bool null::TickDueTimers() {
  bool ticked = false;
  const auto now = std::chrono::steady_clock::now();
  // A copy: a tick may start, stop or free timers.
  for (TTimer::Impl* t : std::vector<TTimer::Impl*>(timers)) {
    if (std::find(timers.begin(), timers.end(), t) == timers.end() || !t->running || t->next > now) continue;
    t->next = now + std::chrono::milliseconds(t->interval);
    input::Ticked(t->timer);
    ticked = true;
  }
  return ticked;
}

std::chrono::steady_clock::time_point null::NextTick() {
  auto next = std::chrono::steady_clock::time_point::max();
  for (const TTimer::Impl* t : timers)
    if (t->running) next = std::min(next, t->next);
  return next;
}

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
