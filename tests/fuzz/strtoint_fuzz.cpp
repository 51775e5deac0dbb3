// Fuzz target: the text-to-integer conversion against a reference written
// independently from its grammar (a regular expression, and the value checked
// by digit-string comparison instead of arithmetic on the fly).
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "system.h"

namespace {

struct Expected {
  bool ok;
  std::int32_t value;
};

// Compares two unsigned digit strings without leading zeros by magnitude.
bool NotAbove(const std::string& digits, const std::string& limit) {
  return digits.size() != limit.size() ? digits.size() < limit.size() : digits <= limit;
}

Expected Reference(const std::string& text) {
  static const std::regex grammar("^ *([+-]?)(?:(?:\\$|0x|0X|x|X)([0-9A-Fa-f]+)|([0-9]+))$");
  std::smatch m;
  if (!std::regex_match(text, m, grammar)) return {false, 0};
  const bool negative = m[1] == "-";
  const bool hex = m[2].matched;
  std::string digits = hex ? m[2].str() : m[3].str();
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  if (hex) {
    for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!NotAbove(digits, "FFFFFFFF")) return {false, 0};
    std::uint32_t pattern = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    if (negative) pattern = 0u - pattern;
    return {true, static_cast<std::int32_t>(pattern)};
  }
  if (!NotAbove(digits, negative ? "2147483648" : "2147483647")) return {false, 0};
  const long long magnitude = std::strtoll(digits.c_str(), nullptr, 10);
  return {true, static_cast<std::int32_t>(negative ? -magnitude : magnitude)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Expected want = Reference(text);
  try {
    const int got = StrToInt(text);
    if (!want.ok || got != want.value) std::abort();
  } catch (const EConvertError& e) {
    if (want.ok || e.Message() != "'" + text + "' is not a valid integer value") std::abort();
  }
  return 0;
}
