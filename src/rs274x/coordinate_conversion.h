#pragma once

#include <cstddef>
#include <cstdint>

#include "digits/powers_of_ten.h"
#include "rs274x/reader_options.h"

namespace vortaniq::rs274x {

// The conversion of coordinate integers to mils for one format and unit.
class CoordinateConversion {
 public:
  CoordinateConversion() = default;
  // inch_divisor > 0 takes the place of the format's divisor for inch coordinates.
  CoordinateConversion(Units units, int decimal_digits, double inch_divisor) {
    constexpr const auto& kPowers = digits::kPowersOfTen<double>;
    const auto decimals = static_cast<std::size_t>(decimal_digits);
    millimetres_ = units == Units::kMillimetre;
    // 10^(decimals - 3), mils being thousandths of an inch; below 1 the nearest double to the
    // quotient, as the literal 0.01 is.
    const double divisor = decimals >= 3 ? kPowers[decimals - 3] : 1.0 / kPowers[3 - decimals];
    divisor_ = inch_divisor > 0.0 ? inch_divisor : divisor;
    power_ = kPowers[decimals];
  }

  [[nodiscard]] double ToMils(std::int64_t value) const {
    const auto v = static_cast<double>(value);
    if (millimetres_) return v / power_ / 25.4 * 1000.0;
    return v / divisor_;
  }

 private:
  bool millimetres_ = false;
  double divisor_ = 10.0;
  double power_ = 1e4;
};

// A length of the file outside coordinates (aperture sizes, offsets, steps) in mils.
[[nodiscard]] inline double LengthToMils(double length, Units units) {
  return units == Units::kMillimetre ? length / 25.4 * 1000.0 : length * 1000.0;
}

}  // namespace vortaniq::rs274x
