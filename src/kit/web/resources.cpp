// The web face's resources: the program's own, embedded in its files at their names.
#include <cstdio>
#include <string>

#include "picture.h"

std::string ResourceBytes(const std::string& resource) {
  std::string bytes;
  if (FILE* f = std::fopen(("/resources/" + resource).c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}
