/*
 * Wraps a message into lines by adding up the advance of each UTF-16 unit, and converts between
 * UTF-8 and UTF-16. FitMessage goes through the text once and stops when max_lines lines are full;
 * it returns the text unchanged, the wrapped lines joined, or those lines with the last one
 * shortened for an ellipsis. UTF-8 text passes through Utf16, FitMessage and Utf8 in that order.
 */
#include "message_fit.h"

#include <vector>

std::u16string FitMessage(const std::u16string& text, const std::function<int(char16_t)>& advance, int width,
                          int max_lines) {
  auto measure = [&](const std::u16string& s) {
    int w = 0;
    for (char16_t c : s) w += advance(c);
    return w;
  };
  std::vector<std::u16string> lines;
  std::u16string line;
  int line_width = 0;
  std::size_t last_space = std::u16string::npos;  // in line
  bool changed = false;
  // The line so far ends here, and the next starts empty.
  auto end_line = [&] {
    lines.push_back(line);
    line.clear();
    line_width = 0;
    last_space = std::u16string::npos;
  };
  std::size_t i = 0;
  for (; i < text.size() && int(lines.size()) < max_lines; ++i) {
    const char16_t c = text[i];
    if (c == u'\n') {
      end_line();
      continue;
    }
    const int w = advance(c);
    if (c == u' ' && line_width + w > width) {  // the space that would overflow is the break, and goes with it
      changed = true;
      end_line();
      continue;
    }
    // An empty line takes its character even when that is wider than the width, or the wrapping
    // would never get past it.
    if (line_width + w > width && !line.empty()) {
      changed = true;
      // With advances of 1 and width 5, "ab cdefg" overflows at e: "ab" is finished and "cd"
      // starts the next line.
      if (last_space != std::u16string::npos && last_space > 0) {  // at the last space, which goes with the break
        lines.push_back(line.substr(0, last_space));
        line = line.substr(last_space + 1);
      } else {  // inside a word too long for a line
        lines.push_back(line);
        line.clear();
      }
      line_width = measure(line);
      last_space = line.rfind(u' ');
      // Leaving before the character is added keeps i short of the end, which marks the text as
      // cut.
      if (int(lines.size()) == max_lines) break;
    }
    if (c == u' ') last_space = line.size();
    line += c;
    line_width += w;
  }
  auto join = [&] {
    std::u16string out;
    for (std::size_t k = 0; k < lines.size(); ++k) out += (k ? u"\n" : u"") + lines[k];
    return out;
  };
  if (i >= text.size() && int(lines.size()) < max_lines) {
    if (!changed) return text;  // it fits as it stands
    lines.push_back(line);
    return join();
  }
  // Cut: the last line shown ends with an ellipsis.
  if (int(lines.size()) == max_lines) {
    // The last line is taken back so that units can drop from its end until the ellipsis fits.
    line = lines.back();
    lines.pop_back();
  }
  const std::u16string ellipsis = u"\u2026";
  while (!line.empty() && measure(line + ellipsis) > width) line.pop_back();
  lines.push_back(line + ellipsis);
  return join();
}

std::u16string Utf16(const std::string& text) {
  std::u16string wide;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned c = static_cast<unsigned char>(text[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's value bits, and each later byte adds six: E2 80 A6 goes from
    // 2 to 0x80 to 0x2026.
    unsigned cp = n == 1 ? c : c & (0x3Fu >> (n - 1));
    for (int k = 1; k < n && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
      wide.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
      wide.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      wide.push_back(char16_t(cp));
    }
  }
  return wide;
}

std::string Utf8(const std::u16string& wide) {
  std::string text;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    unsigned cp = wide[i];
    // A whole pair gives one code point, and the ++i below steps over its low half; a half alone
    // falls to the next branch.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[++i] - 0xDC00);
    else if (cp >= 0xD800 && cp < 0xE000)
      cp = 0xFFFD;
    if (cp < 0x80) {
      text += char(cp);
    } else if (cp < 0x800) {
      text += char(0xC0 | (cp >> 6));
      text += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      text += char(0xE0 | (cp >> 12));
      text += char(0x80 | ((cp >> 6) & 0x3F));
      text += char(0x80 | (cp & 0x3F));
    } else {
      text += char(0xF0 | (cp >> 18));
      text += char(0x80 | ((cp >> 12) & 0x3F));
      text += char(0x80 | ((cp >> 6) & 0x3F));
      text += char(0x80 | (cp & 0x3F));
    }
  }
  return text;
}
