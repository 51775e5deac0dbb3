// Readable names for the cases of a parameterised suite, spelled from each
// case's printed form: letters, digits and '_' as they stand, every other
// character by its name ("space", "plus", "dollar", "minus", "u0661"), so that
// " 12", "+12" and "12" stay apart in ctest -N and in a failure. A text case is
// printed as it stands; a case of several fields prints them with '_' between.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <type_traits>

// The name of one character that is not a letter, a digit or '_'.
inline std::string CharacterName(unsigned code) {
  switch (code) {
    case ' ':
      return "space";
    case '\t':
      return "tab";
    case '\n':
      return "newline";
    case '+':
      return "plus";
    case '-':
      return "minus";
    case '$':
      return "dollar";
    case '.':
      return "dot";
    case ',':
      return "comma";
    case '!':
      return "exclamation";
    case '(':
      return "open";
    case ')':
      return "close";
    case '/':
      return "slash";
    case '<':
      return "less";
    case '>':
      return "greater";
    case '&':
      return "amp";
    case ';':
      return "semicolon";
    case '=':
      return "equals";
    case '"':
      return "quote";
    case '\'':
      return "apostrophe";
    default: {
      char name[16];
      std::snprintf(name, sizeof name, "u%04X", code);
      return name;
    }
  }
}

// `text` (UTF-8) spelled as a test name; an empty text is "empty".
inline std::string Spelled(const std::string& text) {
  if (text.empty()) return "empty";
  std::string name;
  auto word = [&](const std::string& w) {
    if (!name.empty() && name.back() != '_') name += '_';
    name += w;
    name += '_';
  };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 && (std::isalnum(c) || c == '_')) {
      name += char(c);
      ++i;
      continue;
    }
    unsigned code = c;
    int length = 1;
    if (c >= 0xC0) {
      length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      code = c & (0x3Fu >> (length - 1));
      for (int k = 1; k < length && i + k < text.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    word(CharacterName(code));
    i += std::size_t(length);
  }
  while (name.size() > 1 && name.back() == '_') name.pop_back();
  return name;
}

struct ReadableName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    if constexpr (std::is_convertible_v<Param, const char*>)
      return Spelled(info.param);
    else
      return Spelled(::testing::PrintToString(info.param));
  }
};
