// The image list, the same on every face: its pictures as their opaque pixels.
#include "imglist.h"

#include "picture.h"

struct TImageList::Impl {
  std::vector<std::vector<OpaquePixel>> pictures;
};

TImageList::TImageList(TComponent* Owner) : TComponent(Owner), impl_(std::make_unique<Impl>()) {}
TImageList::~TImageList() = default;

int TImageList::Count() const { return static_cast<int>(impl_->pictures.size()); }

// A resource that reads as no picture still takes an index, so the pictures after it keep their
// places.
void TImageList::AddResource(const std::string& Resource) {
  impl_->pictures.push_back(ReadPicture(Resource, Width(), Height()));
}

// An Index outside 0 to Count() - 1 draws nothing, so -1 can stand for no picture.
void TImageList::Draw(TCanvas* Canvas, int X, int Y, int Index) const {
  if (Index < 0 || Index >= Count()) return;
  for (const OpaquePixel& p : impl_->pictures[static_cast<std::size_t>(Index)])
    Canvas->SetPixel(X + p.x, Y + p.y, p.colour);
}
