// The program's pictures as the image list keeps them, read from the bytes of
// their XPM resource: the same on every face.
#include "picture.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string_view>

#include "face.h"
#include "hex_digit.h"

namespace {
// The quoted strings of an XPM file, in order: its header, colours and rows.
std::vector<std::string_view> Strings(std::string_view data) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] != '"') continue;
    const std::size_t end = data.find('"', i + 1);
    if (end == std::string_view::npos) break;
    out.push_back(data.substr(i + 1, end - i - 1));
    i = end;
  }
  return out;
}

// Reads the whole numbers of `text` in order, each after any spaces, with its
// sign, as the header states them; false if one is missing or too large.
bool ReadNumbers(std::string_view text, std::initializer_list<int*> numbers) {
  std::size_t i = 0;
  for (int* number : numbers) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9') return false;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      if ((value = value * 10 + (text[i] - '0')) > INT_MAX) return false;
    *number = int(negative ? -value : value);
  }
  return true;
}

// The colour of "#RRGGBB", two hex digits a channel.
bool ReadHexColour(std::string_view text, unsigned& r, unsigned& g, unsigned& b) {
  if (text.size() < 7 || text[0] != '#') return false;
  unsigned channels[3] = {};
  for (std::size_t i = 1; i < 7; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return false;
    channels[(i - 1) / 2] = channels[(i - 1) / 2] * 16 + unsigned(digit);
  }
  r = channels[0];
  g = channels[1];
  b = channels[2];
  return true;
}
}  // namespace

std::vector<OpaquePixel> ReadPicture(const std::string& resource, int width, int height) {
  return ReadXpm(face::ResourceBytes(resource), width, height);
}

std::vector<OpaquePixel> ReadXpm(std::string_view bytes, int width, int height) {
  std::vector<OpaquePixel> pixels;
  const std::vector<std::string_view> s = Strings(bytes);
  int w = 0, h = 0, colours = 0, cpp = 1;
  // A header that cannot be read, or that promises more strings than there are, reads as no picture.
  if (s.empty() || !ReadNumbers(s[0], {&w, &h, &colours, &cpp}) || w < 0 || h < 0 || colours < 0 || cpp < 1 ||
      s.size() - 1 < std::size_t(colours) + std::size_t(h))
    return pixels;
  // A picture has a few colours: a list, searched from its end, where a key
  // given twice means what it means the last time.
  struct Colour {
    std::string_view key;
    bool opaque;
    TColor colour;
  };
  std::vector<Colour> palette;
  for (int i = 1; i <= colours; ++i) {
    const std::string_view line = s[std::size_t(i)];
    const std::size_t c = line.find(" c ", std::size_t(cpp));
    unsigned r = 0, g = 0, b = 0;
    const bool opaque = c != std::string_view::npos && ReadHexColour(line.substr(c + 3), r, g, b);
    palette.push_back({line.substr(0, std::size_t(cpp)), opaque, RGB(int(r), int(g), int(b))});
  }
  for (int y = 0; y < std::min(h, height); ++y) {
    const std::string_view row = s[std::size_t(1 + colours + y)];
    for (int x = 0; x < std::min(w, width) && std::size_t((x + 1) * cpp) <= row.size(); ++x) {
      const std::string_view key = row.substr(std::size_t(x * cpp), std::size_t(cpp));
      const auto it = std::find_if(palette.rbegin(), palette.rend(), [&](const Colour& p) { return p.key == key; });
      if (it != palette.rend() && it->opaque) pixels.push_back({x, y, it->colour});
    }
  }
  return pixels;
}
