#include "text_boxes.h"

#include <cstring>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

namespace {

template <class Word>
Word Load(const char* at) noexcept {
  Word w;
  std::memcpy(&w, at, sizeof w);
  return w;
}

// Strings of a few bytes, compared in line and a word at a time (the last
// word overlapping the one before): a call to the library's compare costs
// more than the bytes do.
bool Same(const char* a, std::size_t n, const std::string& s) noexcept {
  if (n != s.size()) return false;
  const char* b = s.data();
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (Load<std::uint64_t>(a + i) != Load<std::uint64_t>(b + i)) return false;
    return Load<std::uint64_t>(a + n - 8) == Load<std::uint64_t>(b + n - 8);
  }
  if (n >= 4)
    return Load<std::uint32_t>(a) == Load<std::uint32_t>(b) &&
           Load<std::uint32_t>(a + n - 4) == Load<std::uint32_t>(b + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// A face's number among the faces asked for. A board asks for one face, so
// the last one answers nearly every time.
unsigned FaceNumber(const std::string& name) {
  static std::vector<std::string> faces;
  static std::size_t last = 0;
  if (last < faces.size() && Same(faces[last].data(), faces[last].size(), name)) return unsigned(last);
  for (last = 0; last < faces.size(); ++last)
    if (Same(faces[last].data(), faces[last].size(), name)) return unsigned(last);
  faces.push_back(name);
  return unsigned(last);
}

// A box found before, with all of its key, in one cache line: a board's
// painting sweeps more memory than the processor's caches hold, and a lookup
// that went from a slot to a map node to the key's strings waited on each.
struct alignas(64) Slot {
  KeptBox box = {};  // no pixels: a free slot
  std::uint32_t hash = 0;
  unsigned face = 0, style = 0;
  int height = 0;
  TColor ink = 0, paper = 0;
  unsigned char size = 0;
  char text[15] = {};

  bool Is(std::uint32_t h, unsigned f, const TFont& font, const std::string& t, TColor bg) const noexcept {
    return hash == h && face == f && height == font.Height && style == font.Style && ink == font.Color && paper == bg &&
           Same(text, size, t);
  }
};

// Boxes are kept in a store that never forgets, and the table of slots
// answers nearly every lookup without it. A key looks in a few neighbouring
// slots, so that boxes whose hashes meet still find their own; a full
// neighbourhood, or a text too long for a slot, costs a lookup in the store,
// never a second drawing.
KeptBox FoundBox(const TFont& font, const std::string& text, TColor bg, TextBoxRenderer render) {
  using Key =
      std::tuple<std::string, std::string, int, unsigned, TColor, TColor>;  // face, text, height, style, ink, paper
  static std::map<Key, TextBox> store;
  constexpr unsigned kSlots = 256, kNeighbours = 4;
  static Slot table[kSlots + kNeighbours - 1];

  const bool fits = text.size() <= sizeof Slot::text;
  const unsigned face = FaceNumber(font.Name);
  std::uint32_t h = 2166136261u;  // FNV-1a over the text
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The numbers mix in side by side rather than one after another.
  h ^= std::uint32_t(font.Height) * 0x9E3779B1u + (font.Style + 2 * face) * 0x85EBCA77u + font.Color * 0xC2B2AE3Du +
       bg * 0x27D4EB2Fu;
  h ^= h >> 15;
  Slot* const first = &table[h % kSlots];
  if (fits)
    for (Slot* s = first; s != first + kNeighbours && s->box.pixels; ++s)
      if (s->Is(h, face, font, text, bg)) return s->box;

  auto [it, fresh] = store.try_emplace(Key(font.Name, text, font.Height, font.Style, font.Color, bg));
  if (fresh) it->second = render(font, text, bg);
  const KeptBox box{it->second.pixels.data(), it->second.w, it->second.h};
  if (fits && box.pixels) {
    Slot* s = first;
    while (s != first + kNeighbours - 1 && s->box.pixels) ++s;  // the first free slot, or else the last
    *s = Slot{box, h, face, font.Style, font.Height, font.Color, bg, static_cast<unsigned char>(text.size())};
    text.copy(s->text, text.size());
  }
  return box;
}

// The box last found for a text of one character in its ink, by the two: a
// board's digits are single characters, each in a colour of its own, and a hit
// here costs no hash and no lookup of the face. (A mine's text takes the ink
// of whatever came before it: kept by the character alone, its box of one ink
// pushed out the one of another at nearly every mine.)
struct alignas(64) OneChar {
  KeptBox box = {};  // no pixels: nothing kept
  int height = 0;
  unsigned style = 0;
  TColor ink = 0, paper = 0;
  unsigned char name_size = 0;
  char name[15] = {};

  bool Is(const TFont& font, TColor bg) const noexcept {
    return box.pixels && height == font.Height && style == font.Style && ink == font.Color && paper == bg &&
           Same(name, name_size, font.Name);
  }
};

}  // namespace

KeptBox CachedTextBox(const TFont& font, const std::string& text, TColor bg, TextBoxRenderer render) noexcept {
  static OneChar by_char[256];
  OneChar* const single =
      text.size() == 1
          ? &by_char[(static_cast<unsigned char>(text[0]) + (font.Color * 0x9E3779B1u >> 24)) % std::size(by_char)]
          : nullptr;
  if (single && single->Is(font, bg)) return single->box;
  const KeptBox box = FoundBox(font, text, bg, render);
  // A face's name too long to keep here is found by the slots every time.
  if (single && box.pixels && font.Name.size() <= sizeof OneChar::name) {
    *single = OneChar{box, font.Height, font.Style, font.Color, bg, static_cast<unsigned char>(font.Name.size())};
    font.Name.copy(single->name, font.Name.size());
  }
  return box;
}
