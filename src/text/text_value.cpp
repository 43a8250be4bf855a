#include "text/text_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

#include "digits/digit_run.h"
#include "platform/numbered_error.h"

namespace vortaniq {

namespace {

using digits::IsDigit;

// How many characters of a text are looked at, from its first one that is not blank.
constexpr std::size_t kWindow = 255;
constexpr long kExponentLimit = 100000;  // far beyond any double, yet safe to add to

bool IsIgnored(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsExponentMark(int c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The common case of a coordinate or a count: an optional sign and a short digit run, ended by
// the end of the text or by a character that can neither continue the number nor carry a
// meaning behind it ("12345Y", "10*").
bool ReadPlainDigits(std::string_view text, double& value, std::size_t& end) {
  const char* p = text.data();
  const char* const text_end = p + text.size();
  bool negative = false;
  if (p != text_end && (*p == '-' || *p == '+')) {
    negative = *p == '-';
    ++p;
  }
  // Up to 18 digits the number is exact in 64 bits; a longer run takes the general way.
  std::uint64_t number = 0;
  const int count =
      digits::DigitRun(p, static_cast<int>(std::min<std::ptrdiff_t>(text_end - p, 18)), number);
  if (count == 0) return false;
  p += count;
  if (p != text_end) {
    const char c = *p;
    if (IsDigit(c) || c == '.' || IsExponentMark(c) || IsIgnored(c) || c == '%' || c == '&') {
      return false;
    }
    if (c == '#' || c == '!') ++p;  // a type mark, passed over
  }
  end = static_cast<std::size_t>(p - text.data());
  const auto magnitude = static_cast<double>(number);
  value = negative && number != 0 ? -magnitude : magnitude;
  return true;
}

// Walks the looked-at part of a text, passing over blanks, TABs, CRs and LFs.
class Cursor {
 public:
  explicit Cursor(std::string_view window) : window_(window) {}
  int Peek() {
    while (next_ < window_.size() && IsIgnored(window_[next_])) ++next_;
    return next_ < window_.size() ? static_cast<unsigned char>(window_[next_]) : -1;
  }
  void Take() { taken_ = ++next_; }
  // Where the characters taken so far end.
  [[nodiscard]] std::size_t taken() const { return taken_; }

 private:
  std::string_view window_;
  std::size_t next_ = 0;
  std::size_t taken_ = 0;
};

int HexDigit(int c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "&H1F" (hexadecimal), "&O17" or "&17" (octal): a 16-bit integer, the upper half of the
// range read as negative ("&HFFFF" is -1); more than 16 bits is an overflow.
double ReadBasedNumber(Cursor& cursor) {
  cursor.Take();  // the "&"
  int base = 8;
  const int mark = cursor.Peek();
  if (mark == 'H' || mark == 'h') {
    base = 16;
    cursor.Take();
  } else if (mark == 'O' || mark == 'o') {
    cursor.Take();
  }
  long number = 0;
  for (;;) {
    const int digit = HexDigit(cursor.Peek());
    if (digit < 0 || digit >= base) break;
    number = number * base + digit;
    if (number > 0xFFFF) Raise(kOverflow);
    cursor.Take();
  }
  return static_cast<double>(number > 0x7FFF ? number - 0x10000 : number);
}

// A decimal magnitude whose conversion left the range of double: too large is an overflow,
// too small reads as 0. `mantissa` is the digit run with its point, `exponent` the exponent.
double OutOfRange(std::string_view mantissa, long exponent) {
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string_view::npos) return 0.0;
  // value lies in [10^(order-1), 10^order)
  const long order =
      first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
  if (order + exponent > 0) Raise(kOverflow);
  return 0.0;
}

double ReadNumber(Cursor& cursor) {
  int c = cursor.Peek();
  if (c == '&') return ReadBasedNumber(cursor);

  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    cursor.Take();
  }
  // The cleaned number, as from_chars reads it: digits with their point, then "e" and the
  // exponent.
  char number[kWindow + 16];
  std::size_t length = 0;
  int digits = 0;
  bool point = false;
  for (;;) {
    c = cursor.Peek();
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number[length++] = static_cast<char>(c);
    cursor.Take();
  }
  if (digits == 0) return 0.0;
  const std::size_t mantissa_length = length;

  bool exponent_given = false;
  long exponent = 0;
  if (IsExponentMark(c)) {
    exponent_given = true;
    cursor.Take();
    bool exponent_negative = false;
    c = cursor.Peek();
    if (c == '+' || c == '-') {
      exponent_negative = c == '-';
      cursor.Take();
    }
    while (IsDigit(c = cursor.Peek())) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (c - '0');
      cursor.Take();
    }
    if (exponent_negative) exponent = -exponent;
  }
  number[length++] = 'e';
  length = static_cast<std::size_t>(
      std::to_chars(number + length, number + sizeof number, exponent).ptr - number);

  double magnitude = 0.0;
  const auto result = std::from_chars(number, number + length, magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    magnitude = OutOfRange(std::string_view(number, mantissa_length), exponent);
  }
  if (magnitude == std::numeric_limits<double>::infinity()) Raise(kOverflow);
  const double value = negative && magnitude != 0.0 ? -magnitude : magnitude;

  // A type mark behind the number: "#" and "!" are passed over, "%" and "&" must fit it.
  c = cursor.Peek();
  if (c == '%' && (point || exponent_given || value < -32768.0 || value > 32767.0)) {
    Raise(kTypeMismatch);
  }
  if (c == '&' && (point || exponent_given)) Raise(kTypeMismatch);
  if (c == '#' || c == '!' || c == '%' || c == '&') cursor.Take();
  return value;
}

// Kept out of line: the common case above stays small where it is called.
[[gnu::noinline]] double ReadGeneralNumber(std::string_view text, std::size_t& end) {
  std::size_t start = 0;
  while (start < text.size() &&
         (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) {
    ++start;
  }
  Cursor cursor(text.substr(start, kWindow));
  const double value = ReadNumber(cursor);
  end = cursor.taken() == 0 ? 0 : start + cursor.taken();
  return value;
}

}  // namespace

double TextValue(std::string_view text, std::size_t& end) {
  double value = 0.0;
  if (ReadPlainDigits(text, value, end)) return value;
  return ReadGeneralNumber(text, end);
}

double TextValue(std::string_view text) {
  std::size_t end = 0;
  return TextValue(text, end);
}

std::int16_t ToInteger(double value) {
  // The program never changes the rounding mode: nearest, halves to even.
  const double rounded = std::nearbyint(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) Raise(kOverflow);  // NaN included
  return static_cast<std::int16_t>(rounded);
}

}  // namespace vortaniq
