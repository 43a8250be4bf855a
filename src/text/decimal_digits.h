#pragma once

// The decimal digits that number formatting works on. A single is written from its exact value
// taken to 16 significant digits, and rounded from there (halves away from zero), as the program
// always has: so 12.345, whose single lies a little above, gives "12.35" in a two-decimal field.

#include <bit>
#include <cstdint>

#include "digits/powers_of_ten.h"
#include "platform/text_buffer.h"

namespace vortaniq::decimal {

// A positive finite magnitude as 16 significant digits: the first digit stands for
// 10^exponent and is not '0'.
struct SixteenDigits {
  char digits[16];
  int exponent;
};
SixteenDigits SixteenDigitsOf(float magnitude);

// Digits rounded to a count of significant digits (1..31), halves away from zero; a carry out
// of the first digit gives "100..." and raises the exponent.
struct SignificantDigits {
  char digits[32];
  int count;
  int exponent;  // power of ten of digits[0]
};
SignificantDigits RoundToSignificant(const SixteenDigits& sixteen, int count);

// A magnitude rounded to a number of decimals (0..23), halves away from zero: the integer
// digits without leading zeros (none when the integer part is 0) and exactly `decimals` digits
// after the point.
struct FixedDigits {
  char integer[48];
  int integer_count;
  char fraction[24];
  int fraction_count;
};
// The general rule, for every finite magnitude (zero included).
void RoundToDecimalsExact(float magnitude, int decimals, FixedDigits& out);
// The same result computed from the single's binary value with integer arithmetic, for up to 8
// decimals and magnitudes below 10^9; returns false (and leaves `out` alone) outside that range.
// Up to 8 decimals no single lies so close to a half that its 16-digit expansion would round
// differently from its exact value, so both give the same digits.
bool RoundToDecimalsFast(float magnitude, int decimals, FixedDigits& out);
// The magnitude times 10^decimals, rounded to an integer (halves up), in the same range as
// RoundToDecimalsFast; false outside it.
inline bool ScaledRounded(float magnitude, int decimals, std::uint64_t& rounded) {
  if (decimals > 8 || !(magnitude < 1e9f)) return false;
  const auto k = static_cast<std::size_t>(decimals);
  // The product is exact in double precision: the single's 24-bit mantissa times 5^decimals (at
  // most 19 bits) fits the 53 bits. Below 2^52 adding the half is exact too, so the truncation
  // rounds the exact value, halves up.
  const double product = static_cast<double>(magnitude) * digits::kPowersOfTen<double>[k];
  if (product < 0x1p52) {
    rounded = static_cast<std::uint64_t>(product + 0.5);
    return true;
  }
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude) & 0x7fffffffU;
  const std::uint32_t biased_exponent = bits >> 23;
  std::uint64_t mantissa = bits & 0x7fffffU;
  int power_of_two = -149;  // subnormal
  if (biased_exponent != 0) {
    mantissa |= 0x800000U;
    power_of_two = static_cast<int>(biased_exponent) - 150;
  }
  // magnitude * 10^decimals = mantissa * 10^decimals * 2^power_of_two, below 2^51 * 2^power_of_two.
  const std::uint64_t scaled = mantissa * digits::kPowersOfTen<std::uint64_t>[k];
  rounded = 0;
  if (power_of_two >= 0) {
    rounded = scaled << power_of_two;
  } else if (power_of_two >= -60) {
    const int shift = -power_of_two;
    rounded = (scaled + (std::uint64_t{1} << (shift - 1))) >> shift;
  }  // else: below half a unit of the last decimal, so 0
  return true;
}

inline void RoundToDecimals(float magnitude, int decimals, FixedDigits& out) {
  if (!RoundToDecimalsFast(magnitude, decimals, out))
    RoundToDecimalsExact(magnitude, decimals, out);
}

// Appends the exponent suffix of a number in exponent form: "E", the sign and at least two
// digits ("E+07", "E-12", "E+123").
void AppendExponentSuffix(TextBuffer& out, int exponent);

}  // namespace vortaniq::decimal
