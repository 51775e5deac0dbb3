// The Qt face's pictures: read from the program's Qt resources.
#include <QImage>

#include "graphics_impl.h"
#include "picture.h"

std::vector<OpaquePixel> ReadPicture(const std::string& resource, int width, int height) {
  const QImage image = QImage(QString::fromStdString(resource)).convertToFormat(QImage::Format_ARGB32);
  std::vector<OpaquePixel> pixels;
  // A resource that can't be loaded gives a 0 by 0 image and so an empty list; pixels with alpha
  // below 128 are left out.
  for (int y = 0; y < std::min(image.height(), height); ++y)
    for (int x = 0; x < std::min(image.width(), width); ++x)
      if (const QRgb c = image.pixel(x, y); qAlpha(c) >= 128) pixels.push_back({x, y, FromQRgb(c)});
  return pixels;
}
