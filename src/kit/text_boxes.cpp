#include "text_boxes.h"

#include <cstddef>
#include <map>
#include <memory>
#include <tuple>

namespace {
struct Entry {
  std::string face, text;
  int height;
  unsigned style;
  TColor fg, bg;
  TextBox box;
};

bool Same(const Entry& e, const TFont& font, const std::string& text, TColor bg) {
  return e.height == font.Height && e.fg == font.Color && e.bg == bg && e.style == font.Style && e.text == text &&
         e.face == font.Name;
}
}  // namespace

// A small direct-mapped table of pointers into the store answers nearly every
// lookup with a few comparisons; a slot that two boxes share costs a lookup in
// the store, never a second drawing.
const TextBox& CachedTextBox(const TFont& font, const std::string& text, TColor bg, TextBoxRenderer render) noexcept {
  using Key = std::tuple<std::string, std::string, int, unsigned, TColor, TColor>;
  static std::map<Key, std::unique_ptr<Entry>> store;
  static const Entry* table[1024] = {};
  std::uint32_t h = 2166136261u;  // FNV-1a over the text, then the numbers
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  for (const std::uint32_t n : {std::uint32_t(font.Height), std::uint32_t(font.Style), font.Color, bg})
    h = (h ^ n) * 16777619u;
  const Entry*& slot = table[(h ^ (h >> 15)) & 1023];
  if (slot && Same(*slot, font, text, bg)) return slot->box;
  auto& entry = store[Key(font.Name, text, font.Height, font.Style, font.Color, bg)];
  if (!entry) entry.reset(new Entry{font.Name, text, font.Height, font.Style, font.Color, bg, render(font, text, bg)});
  slot = entry.get();
  return slot->box;
}
