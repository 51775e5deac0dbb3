// The timer's settings, the same on every face; each face runs its own timer.
#include "events.h"
#include "extctrls.h"
#include "face_contract.h"

void TTimer::Update() {
  if (enabled_ && interval_ > 0)
    Start();
  else
    Stop();
}

void TTimer::SetEnabled(bool Enabled) {
  if (Enabled == enabled_) return;
  enabled_ = Enabled;
  Update();
}

// A new period starts counting afresh.
void TTimer::SetInterval(int Interval) {
  if (Interval == interval_) return;
  interval_ = Interval;
  Stop();
  Update();
}

void EventAccess::Ticked(TTimer* timer) {
  if (timer->Enabled() && timer->OnTimer) Dispatch([&] { timer->OnTimer(timer); });
}
