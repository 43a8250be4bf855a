#pragma once

// The decimal digits that number formatting works on. A single is written from its exact value
// taken to 16 significant digits, and rounded from there (halves away from zero), as the program
// always has: so 12.345, whose single lies a little above, gives "12.35" in a two-decimal field.

#include <cstdint>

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
// The same result computed from the single's binary value with exact arithmetic, for up to 8
// decimals and magnitudes below 10^9; returns false (and leaves `out` alone) outside that range.
// Up to 8 decimals no single lies so close to a half that its 16-digit expansion would round
// differently from its exact value, so both give the same digits.
bool RoundToDecimalsFast(float magnitude, int decimals, FixedDigits& out);
// The magnitude times 10^decimals, rounded to an integer (halves up), in the same range as
// RoundToDecimalsFast; false outside it.
inline bool ScaledRounded(float magnitude, int decimals, std::uint64_t& rounded) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  if (decimals > 8 || !(magnitude < 1e9f)) return false;
  // The product is exact: the single's 24 significant bits times those of 10^decimals (at most
  // 19 besides its factors of 2) fit a double's 53. Below 2^52 adding the half may round, but
  // never across a whole number, so the truncation is the rounding up from a half; from 2^52 on
  // an exact product of at most 43 significant bits is a whole number already.
  const double scaled = static_cast<double>(magnitude) * kPowersOfTen[decimals];
  rounded = static_cast<std::uint64_t>(
      static_cast<std::int64_t>(scaled < 0x1p52 ? scaled + 0.5 : scaled));
  return true;
}

inline void RoundToDecimals(float magnitude, int decimals, FixedDigits& out) {
  if (!RoundToDecimalsFast(magnitude, decimals, out))
    RoundToDecimalsExact(magnitude, decimals, out);
}

}  // namespace vortaniq::decimal
