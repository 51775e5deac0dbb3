// The program's pictures as the image list keeps them, read from the bytes of
// their XPM resource: the same on every face.
#include "picture.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <utility>

namespace {
// The quoted strings of an XPM file, in order: its header, colours and rows.
std::vector<std::string> Strings(std::string_view data) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] != '"') continue;
    const std::size_t end = data.find('"', i + 1);
    if (end == std::string_view::npos) break;
    out.emplace_back(data.substr(i + 1, end - i - 1));
    i = end;
  }
  return out;
}
}  // namespace

std::vector<OpaquePixel> ReadPicture(const std::string& resource, int width, int height) {
  return ReadXpm(ResourceBytes(resource), width, height);
}

std::vector<OpaquePixel> ReadXpm(std::string_view bytes, int width, int height) {
  std::vector<OpaquePixel> pixels;
  const std::vector<std::string> s = Strings(bytes);
  int w = 0, h = 0, colours = 0, cpp = 1;
  // A header that cannot be read, or that promises more strings than there are, reads as no picture.
  if (s.empty() || std::sscanf(s[0].c_str(), "%d %d %d %d", &w, &h, &colours, &cpp) != 4 || w < 0 || h < 0 ||
      colours < 0 || cpp < 1 || s.size() - 1 < std::size_t(colours) + std::size_t(h))
    return pixels;
  std::map<std::string, std::pair<bool, TColor>> palette;  // opaque, colour
  for (int i = 1; i <= colours; ++i) {
    const std::string& line = s[std::size_t(i)];
    const std::string key = line.substr(0, std::size_t(cpp));
    const std::size_t c = line.find(" c ", std::size_t(cpp));
    const std::string value = c == std::string::npos ? "None" : line.substr(c + 3);
    unsigned r = 0, g = 0, b = 0;
    const bool opaque =
        value.size() >= 7 && value[0] == '#' && std::sscanf(value.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
    palette[key] = {opaque, RGB(int(r), int(g), int(b))};
  }
  for (int y = 0; y < std::min(h, height); ++y) {
    const std::string& row = s[std::size_t(1 + colours + y)];
    for (int x = 0; x < std::min(w, width) && std::size_t((x + 1) * cpp) <= row.size(); ++x) {
      const auto it = palette.find(row.substr(std::size_t(x * cpp), std::size_t(cpp)));
      if (it != palette.end() && it->second.first) pixels.push_back({x, y, it->second.second});
    }
  }
  return pixels;
}
