#include "excellon/drill_number.h"

#include <array>
#include <cmath>

#include "excellon/limits.h"

namespace vortaniq::excellon {
namespace {

constexpr std::array<double, kMaxNumberDigits + 1> kPowersOfTen = [] {
  std::array<double, kMaxNumberDigits + 1> powers{};
  double power = 1.0;
  for (double& entry : powers) {
    entry = power;
    power *= 10.0;
  }
  return powers;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a number, without its sign and point, and where the point stood.
struct Mantissa {
  std::int64_t value = 0;
  int digits = 0;        // digits written, leading zeros included
  int after_point = -1;  // digits after the point; -1 without a point
  bool negative = false;
};

NumberProblem ReadMantissa(std::string_view text, bool signed_number, Mantissa& mantissa) {
  std::size_t pos = 0;
  if (signed_number && pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    mantissa.negative = text[pos] == '-';
    ++pos;
  }
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '.' && mantissa.after_point < 0) {
      mantissa.after_point = 0;
      continue;
    }
    if (!IsDigit(c)) return NumberProblem::kMalformed;
    if (mantissa.digits == static_cast<int>(kMaxNumberDigits)) {
      return NumberProblem::kTooManyDigits;
    }
    mantissa.value = mantissa.value * 10 + (c - '0');
    ++mantissa.digits;
    if (mantissa.after_point >= 0) ++mantissa.after_point;
  }
  return mantissa.digits == 0 ? NumberProblem::kMalformed : NumberProblem::kNone;
}

// value * 10^-exponent in the units, in mils. Inches divide once by a power of ten, so that a
// coordinate is the double nearest to its value in mils.
double ToMils(std::int64_t value, int exponent, Units units) {
  const double v = static_cast<double>(value);
  const auto scaled = [v](int e) {
    const auto magnitude = static_cast<std::size_t>(e >= 0 ? e : -e);
    // Beyond the table only for digits a caller set outside 1 to 6.
    const double power =
        magnitude < kPowersOfTen.size() ? kPowersOfTen[magnitude] : std::pow(10.0, magnitude);
    return e >= 0 ? v / power : v * power;
  };
  if (units == Units::kInch) return scaled(exponent - 3);
  return scaled(exponent) / 25.4 * 1000.0;
}

NumberProblem Bounded(double mils, double& out) {
  if (!(std::fabs(mils) <= kMaxCoordinate)) return NumberProblem::kTooLarge;
  out = mils;
  return NumberProblem::kNone;
}

}  // namespace

NumberProblem ReadCoordinate(std::string_view text, Units units, Zeros zeros, Digits digits,
                             double& mils) {
  Mantissa mantissa;
  if (const NumberProblem problem = ReadMantissa(text, true, mantissa);
      problem != NumberProblem::kNone) {
    return problem;
  }
  int exponent = mantissa.after_point;
  if (exponent < 0) {
    // Leading zeros written: the first digits are the integer part, however many follow.
    exponent = zeros == Zeros::kLeading ? mantissa.digits - digits.integer : digits.decimal;
  }
  const double value = ToMils(mantissa.value, exponent, units);
  return Bounded(mantissa.negative ? -value : value, mils);
}

NumberProblem ReadDiameter(std::string_view text, Units units, double& mils) {
  Mantissa mantissa;
  if (const NumberProblem problem = ReadMantissa(text, false, mantissa);
      problem != NumberProblem::kNone) {
    return problem;
  }
  return Bounded(ToMils(mantissa.value, mantissa.after_point < 0 ? 0 : mantissa.after_point, units),
                 mils);
}

bool ReadCount(std::string_view text, std::int64_t most, std::int64_t& value) {
  if (text.empty() || text.size() > kMaxNumberDigits) return false;
  std::int64_t v = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  if (v > most) return false;
  value = v;
  return true;
}

std::string_view ProblemText(NumberProblem problem) {
  switch (problem) {
    case NumberProblem::kNone:
      break;
    case NumberProblem::kMalformed:
      return "is not a number";
    case NumberProblem::kTooManyDigits:
      return "has more than 18 digits";
    case NumberProblem::kTooLarge:
      return "lies beyond 10,000,000 mils";
  }
  return "";
}

}  // namespace vortaniq::excellon
