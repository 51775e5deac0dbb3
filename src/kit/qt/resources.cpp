// The Qt face's resources: the program's own, compiled in under ":/".
#include <QFile>

#include "face.h"
#include "graphics_impl.h"
#include "picture.h"

QString ResourcePath(const std::string& resource) { return ":/" + QString::fromStdString(resource); }

std::string face::ResourceBytes(const std::string& resource) {
  QFile file(ResourcePath(resource));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}
