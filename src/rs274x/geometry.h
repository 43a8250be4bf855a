#pragma once

#include <cmath>

namespace vortaniq::rs274x {

// A point or a vector in mils (thousandths of an inch).
struct Point {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const Point&, const Point&) = default;
};

// A linear map of the plane: (x, y) -> (xx * x + xy * y, yx * x + yy * y).
struct Matrix2 {
  double xx = 1.0;
  double xy = 0.0;
  double yx = 0.0;
  double yy = 1.0;

  friend bool operator==(const Matrix2&, const Matrix2&) = default;

  [[nodiscard]] bool IsIdentity() const { return *this == Matrix2{}; }
  // True when the map turns the plane over (a mirror), so that clockwise becomes
  // counter-clockwise.
  [[nodiscard]] bool Reflects() const { return xx * yy - xy * yx < 0.0; }
  [[nodiscard]] Point Apply(Point p) const { return {xx * p.x + xy * p.y, yx * p.x + yy * p.y}; }
  // No vector is stretched by the map to more than this times its length (the root of the sum
  // of the squares, never less than the largest stretch).
  [[nodiscard]] double StretchBound() const {
    return std::sqrt(xx * xx + xy * xy + yx * yx + yy * yy);
  }
  // This map after `first`: (this * first)(p) == this(first(p)).
  [[nodiscard]] Matrix2 After(const Matrix2& first) const {
    return {xx * first.xx + xy * first.yx, xx * first.xy + xy * first.yy,
            yx * first.xx + yy * first.yx, yx * first.xy + yy * first.yy};
  }
};

}  // namespace vortaniq::rs274x
