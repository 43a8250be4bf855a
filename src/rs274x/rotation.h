#pragma once

#include <cmath>
#include <numbers>

#include "rs274x/geometry.h"

namespace vortaniq::rs274x {

// The rotation by `degrees` counter-clockwise; exact for multiples of 90 degrees.
[[nodiscard]] inline Matrix2 Rotation(double degrees) {
  double cosine = 0.0;
  double sine = 0.0;
  const double quarters = degrees / 90.0;
  if (quarters == std::floor(quarters) && std::abs(quarters) < 1e9) {
    const double quarter = std::fmod(std::fmod(quarters, 4.0) + 4.0, 4.0);
    cosine = quarter == 0.0 ? 1.0 : quarter == 2.0 ? -1.0 : 0.0;
    sine = quarter == 1.0 ? 1.0 : quarter == 3.0 ? -1.0 : 0.0;
  } else {
    const double radians = degrees * std::numbers::pi / 180.0;
    cosine = std::cos(radians);
    sine = std::sin(radians);
  }
  return {cosine, -sine, sine, cosine};
}

[[nodiscard]] inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
[[nodiscard]] inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
[[nodiscard]] inline Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }

}  // namespace vortaniq::rs274x
