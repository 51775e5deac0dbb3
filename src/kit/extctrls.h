// Panel, bevel, image and timer.
#pragma once

#include <memory>
#include <string>

#include "controls.h"
#include "graphics.h"

// A raised panel that holds controls. Presses on it stay with it.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* Owner);
};

// A sunken frame.
class TBevel : public TControl {
 public:
  explicit TBevel(TComponent* Owner);
};

// An image: either a picture shown at its own size from the top-left corner, or
// a drawing surface whose bitmap is created, white, on first use with the size
// the image has then.
class TImage : public TControl {
 public:
  explicit TImage(TComponent* Owner);
  ~TImage() override;
  TCanvas* Canvas();
  TBitmap* Bitmap();
  void SetPicture(const std::string& Resource);
  // Kept as set; the program's picture is an icon, always shown at its own
  // size, stretched or not.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool Stretch) { stretch_ = Stretch; }

 private:
  std::unique_ptr<TBitmap> bitmap_;
  bool stretch_ = false;
};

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

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  bool enabled_ = false;
  int interval_ = 1000;
  // Running exactly while enabled with a period.
  void Update();
  // The face's timer: started unless it runs already; stopped.
  void Start();
  void Stop();
};
