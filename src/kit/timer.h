// The timer: its settings and its ticks, the same on every face; each face runs
// its platform's timer (face.h).
#pragma once

#include "controls.h"

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* Owner);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  // Enabling a running timer keeps its period going; it is not restarted.
  void SetEnabled(bool Enabled);
  int Interval() const { return interval_; }
  void SetInterval(int Interval);
  TNotifyEvent OnTimer;

  struct Impl;  // the face's

 private:
  Impl* impl_;  // made and freed through the face
  bool enabled_ = false;
  int interval_ = 1000;
  // Running exactly while enabled with a period.
  void Update();
};
