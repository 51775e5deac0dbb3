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
  std::size_t i = 0;
  for (; i < text.size() && int(lines.size()) < max_lines; ++i) {
    const char16_t c = text[i];
    if (c == u'\n') {
      lines.push_back(line);
      line.clear();
      line_width = 0;
      last_space = std::u16string::npos;
      continue;
    }
    const int w = advance(c);
    if (c == u' ' && line_width + w > width) {  // the space that would overflow is the break, and goes with it
      changed = true;
      lines.push_back(line);
      line.clear();
      line_width = 0;
      last_space = std::u16string::npos;
      continue;
    }
    if (line_width + w > width && !line.empty()) {
      changed = true;
      if (last_space != std::u16string::npos && last_space > 0) {  // at the last space, which goes with the break
        lines.push_back(line.substr(0, last_space));
        line = line.substr(last_space + 1);
      } else {  // inside a word too long for a line
        lines.push_back(line);
        line.clear();
      }
      line_width = measure(line);
      last_space = line.rfind(u' ');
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
    line = lines.back();
    lines.pop_back();
  }
  const std::u16string ellipsis = u"\u2026";
  while (!line.empty() && measure(line + ellipsis) > width) line.pop_back();
  lines.push_back(line + ellipsis);
  return join();
}
