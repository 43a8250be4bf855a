#include "text/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace vortaniq::decimal {

namespace {

// Adds one unit in the last of `count` digits; true when the carry runs out of the first digit
// (the digits are then all '0').
bool IncrementDigits(char* digits, int count) {
  for (int i = count - 1; i >= 0; --i) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

void SetZero(int decimals, FixedDigits& out) {
  out.integer_count = 0;
  out.fraction_count = decimals;
  std::fill_n(out.fraction, decimals, '0');
}

}  // namespace

SixteenDigits SixteenDigitsOf(float magnitude) {
  // "d.ddddddddddddddde+XX": the double holds the single exactly, and to_chars rounds its exact
  // value correctly to 16 significant digits.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(magnitude),
                                    std::chars_format::scientific, 15);
  SixteenDigits sixteen{};
  sixteen.digits[0] = text[0];
  std::memcpy(sixteen.digits + 1, text + 2, 15);
  const char* exponent_text = text + 18;  // behind the 'e'
  const bool negative = *exponent_text == '-';
  int exponent = 0;
  std::from_chars(exponent_text + 1, result.ptr, exponent);
  sixteen.exponent = negative ? -exponent : exponent;
  return sixteen;
}

SignificantDigits RoundToSignificant(const SixteenDigits& sixteen, int count) {
  SignificantDigits rounded{};
  rounded.count = count;
  rounded.exponent = sixteen.exponent;
  const int kept = std::min(count, 16);
  std::memcpy(rounded.digits, sixteen.digits, static_cast<std::size_t>(kept));
  std::fill(rounded.digits + kept, rounded.digits + count, '0');
  if (count < 16 && sixteen.digits[count] >= '5' && IncrementDigits(rounded.digits, count)) {
    rounded.digits[0] = '1';
    ++rounded.exponent;
  }
  return rounded;
}

void RoundToDecimalsExact(float magnitude, int decimals, FixedDigits& out) {
  if (magnitude == 0.0f) {
    SetZero(decimals, out);
    return;
  }
  const SixteenDigits sixteen = SixteenDigitsOf(magnitude);
  // The magnitude times 10^decimals, rounded to an integer, as a digit string. Its digits run
  // from 10^exponent down to 10^-decimals: `positions` of them.
  const int positions = sixteen.exponent + 1 + decimals;
  char scaled[80];
  int length = 0;
  if (positions == 0) {
    if (sixteen.digits[0] >= '5') scaled[length++] = '1';
  } else if (positions > 0) {
    const int kept = std::min(positions, 16);
    std::memcpy(scaled, sixteen.digits, static_cast<std::size_t>(kept));
    std::fill(scaled + kept, scaled + positions, '0');
    length = positions;
    if (positions < 16 && sixteen.digits[positions] >= '5' && IncrementDigits(scaled, length)) {
      scaled[0] = '1';
      scaled[length++] = '0';
    }
  }
  out.fraction_count = decimals;
  if (length > decimals) {
    out.integer_count = length - decimals;
    std::memcpy(out.integer, scaled, static_cast<std::size_t>(out.integer_count));
    std::memcpy(out.fraction, scaled + out.integer_count, static_cast<std::size_t>(decimals));
  } else {
    out.integer_count = 0;
    const int zeros = decimals - length;
    std::fill_n(out.fraction, zeros, '0');
    std::memcpy(out.fraction + zeros, scaled, static_cast<std::size_t>(length));
  }
}

bool RoundToDecimalsFast(float magnitude, int decimals, FixedDigits& out) {
  std::uint64_t rounded = 0;
  if (!ScaledRounded(magnitude, decimals, rounded)) return false;
  // The digits of the rounded number: the last `decimals` of them are the fraction.
  char text[24];
  const int count =
      rounded == 0 ? 0
                   : static_cast<int>(std::to_chars(text, text + sizeof text, rounded).ptr - text);
  const int integer_count = std::max(count - decimals, 0);
  const int fraction_digits = count - integer_count;
  std::copy_n(text, integer_count, out.integer);
  out.integer_count = integer_count;
  std::fill_n(out.fraction, decimals - fraction_digits, '0');
  std::copy_n(text + integer_count, fraction_digits, out.fraction + decimals - fraction_digits);
  out.fraction_count = decimals;
  return true;
}

void AppendExponentSuffix(TextBuffer& out, int exponent) {
  out.Append('E');
  out.Append(exponent < 0 ? '-' : '+');
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out.Append('0');
  char text[8];
  const auto result = std::to_chars(text, text + sizeof text, magnitude);
  out.Append(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

}  // namespace vortaniq::decimal
