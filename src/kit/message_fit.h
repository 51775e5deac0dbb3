// Fitting a message to the screen: the same on every platform, measured by the platform's font.
#pragma once

#include <functional>
#include <string>

// Wraps the text at the given width (at the last space of a line, inside a word
// where there is none) and cuts it after max_lines lines, the last of which then
// ends with an ellipsis. A text that fits is returned as it stands. Only the
// characters shown are measured, so a huge text costs no more than a short one.
std::u16string FitMessage(const std::u16string& Text, const std::function<int(char16_t)>& Advance, int Width,
                          int MaxLines);

// For a platform that speaks UTF-8: a text in UTF-16 units, as the fitting
// counts them, and back. A lone surrogate (half a pair cut by the fitting)
// becomes U+FFFD.
std::u16string Utf16(const std::string& Text);
std::string Utf8(const std::u16string& Text);
