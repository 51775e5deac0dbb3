#include "imglist.h"

#include <QImage>
#include <vector>

#include "graphics_impl.h"

namespace {
struct Opaque {
  int x, y;
  TColor colour;
};
}  // namespace

// Each picture is kept as the list of its opaque pixels: drawing is then a few
// dozen direct pixel writes.
struct TImageList::Impl {
  std::vector<std::vector<Opaque>> pictures;
};

TImageList::TImageList(TComponent* Owner) : TComponent(Owner), impl_(std::make_unique<Impl>()) {}
TImageList::~TImageList() = default;

int TImageList::Count() const { return static_cast<int>(impl_->pictures.size()); }

void TImageList::AddResource(const std::string& Resource) {
  const QImage image = QImage(QString::fromStdString(Resource)).convertToFormat(QImage::Format_ARGB32);
  std::vector<Opaque> pixels;
  for (int y = 0; y < std::min(image.height(), Height()); ++y)
    for (int x = 0; x < std::min(image.width(), Width()); ++x)
      if (const QRgb c = image.pixel(x, y); qAlpha(c) >= 128) pixels.push_back({x, y, FromQRgb(c)});
  impl_->pictures.push_back(std::move(pixels));
}

void TImageList::Draw(TCanvas* Canvas, int X, int Y, int Index) const {
  if (Index < 0 || Index >= Count()) return;
  for (const Opaque& p : impl_->pictures[static_cast<std::size_t>(Index)]) Canvas->SetPixel(X + p.x, Y + p.y, p.colour);
}
