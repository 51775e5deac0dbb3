// What every face's test driver does alike, over the face's one wait for events.
#include "driver.h"

#include <algorithm>
#include <chrono>

namespace driver {

namespace {
int MsSince(std::chrono::steady_clock::time_point start) {
  return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}
}  // namespace

bool WaitFor(const std::function<bool()>& condition, int ms) {
  const auto start = std::chrono::steady_clock::now();
  while (!condition()) {
    const int left = ms - MsSince(start);
    if (left <= 0) return false;
    RunEventsFor(std::min(left, 20));
  }
  return true;
}

void Pump(int ms) {
  const auto start = std::chrono::steady_clock::now();
  for (int left; (left = ms - MsSince(start)) > 0;) RunEventsFor(std::min(left, 10));
}

}  // namespace driver
