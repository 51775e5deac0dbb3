// The web face's resources: the program's own, compiled into it by the build
// (web_resources.inc, from resources/).
#include <string_view>

#include "face.h"
#include "picture.h"

namespace {
struct Resource {
  std::string_view name, bytes;
};
constexpr Resource kResources[] = {
#include "web_resources.inc"
};
}  // namespace

std::string face::ResourceBytes(const std::string& resource) {
  for (const Resource& r : kResources)
    if (r.name == resource) return std::string(r.bytes);
  return {};
}
