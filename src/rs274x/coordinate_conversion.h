#pragma once

#include <array>
#include <cstdint>

#include "rs274x/reader_options.h"

namespace vortaniq::rs274x {

// The conversion of coordinate integers to mils for one format and unit.
class CoordinateConversion {
 public:
  CoordinateConversion() = default;
  // inch_divisor > 0 takes the place of the format's divisor for inch coordinates.
  CoordinateConversion(Units units, int decimal_digits, double inch_divisor) {
    static constexpr std::array<double, 10> kDivisors = {0.001, 0.01, 0.1, 1.0, 10.0,
                                                         100.0, 1e3,  1e4, 1e5, 1e6};
    static constexpr std::array<double, 10> kPowers = {1.0, 10.0, 100.0, 1e3, 1e4,
                                                       1e5, 1e6,  1e7,   1e8, 1e9};
    const auto digits = static_cast<std::size_t>(decimal_digits);
    millimetres_ = units == Units::kMillimetre;
    divisor_ = inch_divisor > 0.0 ? inch_divisor : kDivisors[digits];
    power_ = kPowers[digits];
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
