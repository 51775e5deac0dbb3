// The timer's settings, the same on every face; each face runs its own timer.
#include "timer.h"

#include "events.h"
#include "face.h"

TTimer::TTimer(TComponent* Owner) : TComponent(Owner), impl_(face::NewTimer(this)) {}

TTimer::~TTimer() { face::DeleteTimer(impl_); }

void TTimer::Update() {
  if (enabled_ && interval_ > 0)
    face::StartTimer(impl_, interval_);
  else
    face::StopTimer(impl_);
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
  face::StopTimer(impl_);
  Update();
}
