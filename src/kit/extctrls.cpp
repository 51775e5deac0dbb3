// The panel, the bevel and the image, each on the face's control.
#include "extctrls.h"

#include "face.h"

TPanel::TPanel(TComponent* Owner) : TWinControl(Owner, face::NewPanel()) {}
TBevel::TBevel(TComponent* Owner) : TControl(Owner, face::NewBevel()) {}

TImage::TImage(TComponent* Owner) : TControl(Owner, face::NewImage()) {}
TImage::~TImage() = default;

// An icon is always shown at its own size, stretched or not.
void TImage::SetPicture(const std::string& Resource) { face::ShowPicture(this, Resource); }

// The drawing surface, made at the image's size when first asked for.
TBitmap* TImage::Bitmap() {
  if (!bitmap_) bitmap_ = std::make_unique<TBitmap>(Width(), Height());
  return bitmap_.get();
}

TCanvas* TImage::Canvas() { return Bitmap()->Canvas(); }
