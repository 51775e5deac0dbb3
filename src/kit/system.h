// Run-time helpers the game computes with: errors, truncation, number/text
// conversion and the random source.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The base of every error a handler may raise; the application's default error
// handler shows its Message().
class Exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  virtual ~Exception() = default;
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// A text that is not an integer.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A real that has no integer part in range (NaN, infinity, beyond 32 bits).
class EInvalidOp : public Exception {
 public:
  using Exception::Exception;
};

// Integer part of a real, truncated toward zero.
int Trunc(double value);

// Plain decimal text: a leading "-" for negatives, no leading zeros or blanks.
// DecimalText writes it; a single digit, as nearly every number a board shows,
// is a copy of one of kDigitTexts instead. Copied whole, the text can be read
// at once: one written a character at a time held its first reader up until
// those writes had landed, a seventh of a board's painting in the browsers. (The
// texts are not kept inside IntToStr, whose guard would keep it out of line.)
std::string DecimalText(int value);
inline const std::string kDigitTexts[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
inline std::string IntToStr(int value) {
  if (static_cast<unsigned>(value) < 10) return kDigitTexts[value];
  return DecimalText(value);
}

// Whole-text integer conversion: leading spaces, one optional sign, then decimal
// digits or a hexadecimal number after "$", "x", "X", "0x" or "0X", and nothing
// after it. Decimal must fit 32 bits signed; hexadecimal is a 32-bit pattern.
// Throws EConvertError "'<text>' is not a valid integer value".
int StrToInt(const std::string& text);
bool TryStrToInt(const std::string& text, int& value);

// 32-bit signed multiplication that wraps like the machine's integers.
int MulWrap(int a, int b);

// A uniformly distributed real r with 0 <= r < 1.
double Random();
// Seeds the generator from the calendar clock and the processor time used,
// mixed with a per-run counter, so that two seedings within one tick still differ.
void Randomize();

// Replaces the generator's draws (for tests and benchmarks); Randomize does not
// disturb a replaced source. An empty function restores the generator.
void SetRandomSource(std::function<double()> source);
