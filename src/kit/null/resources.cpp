// The null face's resources: the files of the source tree's resources/ folder,
// named at build time (KELMORA_RESOURCE_DIR).
#include <fstream>
#include <sstream>

#include "null.h"

std::string face::ResourceBytes(const std::string& resource) {
  if (resource.empty() || resource.find('/') != std::string::npos) return {};
  std::ifstream file(std::string(KELMORA_RESOURCE_DIR) + "/" + resource, std::ios::binary);
  if (!file) return {};
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}
