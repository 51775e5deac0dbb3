// What every face's image does alike.
#include "extctrls.h"

// The drawing surface, made at the image's size when first asked for.
TBitmap* TImage::Bitmap() {
  if (!bitmap_) bitmap_ = std::make_unique<TBitmap>(Width(), Height());
  return bitmap_.get();
}

TCanvas* TImage::Canvas() { return Bitmap()->Canvas(); }
