// Panel, bevel, image and timer.
#pragma once

#include <memory>
#include <string>

#include "controls.h"
#include "graphics.h"
#include "timer.h"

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
