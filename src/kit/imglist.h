// A list of small pictures of one size, each drawn through its mask.
#pragma once

#include <memory>
#include <string>

#include "controls.h"
#include "graphics.h"

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* Owner);
  ~TImageList() override;
  int Width() const { return 16; }
  int Height() const { return 16; }
  int Count() const;
  // Adds a picture from the program's resources; its transparent pixels are the mask.
  void AddResource(const std::string& Resource);
  // Draws picture Index at its own size with its top-left at (X, Y): only the
  // pixels of the picture itself change, unscaled and not clipped to any cell.
  void Draw(TCanvas* Canvas, int X, int Y, int Index) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
