#include "text_boxes.h"

#include <map>
#include <tuple>

// A small direct-mapped table of pointers into the store answers nearly every
// lookup with a few comparisons; a slot that two boxes share costs a lookup in
// the store, never a second drawing.
const TextBox& CachedTextBox(const TFont& font, const std::string& text, TColor bg, TextBoxRenderer render) noexcept {
  using Key =
      std::tuple<std::string, std::string, int, unsigned, TColor, TColor>;  // face, text, height, style, ink, paper
  using Entry = std::map<Key, TextBox>::value_type;
  static std::map<Key, TextBox> store;
  static const Entry* table[1024] = {};
  std::uint32_t h = 2166136261u;  // FNV-1a over the text, then the numbers
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  for (const std::uint32_t n : {std::uint32_t(font.Height), std::uint32_t(font.Style), font.Color, bg})
    h = (h ^ n) * 16777619u;
  const Entry*& slot = table[(h ^ (h >> 15)) & 1023];
  if (slot) {
    const auto& [face, said, height, style, ink, paper] = slot->first;
    if (height == font.Height && ink == font.Color && paper == bg && style == font.Style && said == text &&
        face == font.Name)
      return slot->second;
  }
  auto [it, fresh] = store.try_emplace(Key(font.Name, text, font.Height, font.Style, font.Color, bg));
  if (fresh) it->second = render(font, text, bg);
  slot = &*it;
  return slot->second;
}
