/*
 * Converts between reals, integers and text with explicit 32-bit limits, and supplies the random
 * numbers. StrToInt wraps TryStrToInt and turns its false into an exception, while Trunc throws by
 * itself. Random asks the replacement source if one is set and otherwise advances the one shared
 * generator, which Randomize reseeds.
 */
#include "system.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

#include "hex_digit.h"

int Trunc(double value) {
  const double t = std::trunc(value);
  // Written as a negated range test so that NaN, which fails every comparison, also throws. The
  // fraction is already gone: 2147483647.9 passes and 2147483648.0 does not.
  if (!(t >= static_cast<double>(std::numeric_limits<int>::min()) &&
        t <= static_cast<double>(std::numeric_limits<int>::max())))
    throw EInvalidOp("Invalid floating point operation");
  return static_cast<int>(t);
}

// Written digit by digit: a board shows tens of thousands of numbers a paint,
// and the standard library's conversion costs several times as much there.
std::string DecimalText(int value) {
  // The longest text, "-2147483648", takes 11.
  char digits[12];
  char* end = digits + sizeof digits;
  char* at = end;
  // Negated as unsigned, because the lowest int has no positive counterpart.
  std::uint32_t n = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // The body runs once even for 0, which gives "0".
  do {
    *--at = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (value < 0) *--at = '-';
  return std::string(at, end);
}

// Unsigned arithmetic wraps where signed overflow would be undefined: 65536 times 65536 gives 0.
int MulWrap(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }

bool TryStrToInt(const std::string& text, int& value) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

  bool hex = false;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // A sign or prefix with no digit after it, such as "-" or "$", is no number; value stays
  // untouched on every failure.
  if (i >= n) return false;

  std::uint64_t magnitude = 0;
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
  for (; i < n; ++i) {
    const int d = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (d < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<unsigned>(d);
    // Checked at each digit, so a long text is refused before the 64-bit magnitude could overflow.
    if (magnitude > limit) return false;
  }
  auto pattern = static_cast<std::uint32_t>(magnitude);
  // Negation works on the bit pattern: "$FFFFFFFF" gives -1, and "-$FFFFFFFF" gives 1.
  if (negative) pattern = 0u - pattern;
  value = static_cast<int>(pattern);
  return true;
}

int StrToInt(const std::string& text) {
  int value = 0;
  if (!TryStrToInt(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
  return value;
}

namespace {

// xoshiro256** seeded through splitmix64: fast, well distributed, 53-bit reals.
struct Generator {
  // The state until Randomize is called, so draws repeat from run to run. It must not be all
  // zeros, which would yield only zeros.
  std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

  static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  void Seed(std::uint64_t seed) {
    // SplitMix advances seed through its reference, so each word differs.
    for (auto& word : s) word = SplitMix(seed);
  }
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

Generator generator;
std::function<double()> replacement;
std::uint64_t seedings = 0;

}  // namespace

double Random() {
  if (replacement) return replacement();
  // The top 53 bits fill a double exactly; the largest draw is 1 - 2^-53, so 1 is never reached.
  return static_cast<double>(generator.Next() >> 11) * 0x1.0p-53;
}

// The C library's clocks: the standard library's throw on a failure no
// platform here has, and their error's text brought its formatted printing into
// the web program, an eighth of its code.
void Randomize() {
  const std::uint64_t now = static_cast<std::uint64_t>(std::time(nullptr)) * 1000003u + std::clock();
  ++seedings;
  generator.Seed(now ^ (seedings * 0xD1B54A32D192ED03ull));
}

void SetRandomSource(std::function<double()> source) { replacement = std::move(source); }
