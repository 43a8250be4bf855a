#include "rs274x/curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vortaniq::rs274x {

int ChordCount(double radius, double sweep, double tolerance) {
  if (!(sweep > 0.0) || !(radius > 0.0)) return 1;
  // At least one chord for every quarter turn, so that a small circle is still a square.
  double count = std::ceil(sweep / (std::numbers::pi / 2.0) - 1e-9);
  if (tolerance > 0.0 && tolerance < radius) {
    const double widest_angle = 2.0 * std::acos(1.0 - tolerance / radius);
    count = std::max(count, std::ceil(sweep / widest_angle));
  }
  if (!(count < kMaxCurvePoints)) return kMaxCurvePoints;
  return std::max(1, static_cast<int>(count));
}

void AppendArcPoints(std::vector<Point>& points, Point start, Point end, Point centre,
                     bool clockwise, bool full_circle, double tolerance) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  const double dx = start.x - centre.x;
  const double dy = start.y - centre.y;
  const double radius = std::hypot(dx, dy);
  const double from = std::atan2(dy, dx);
  const double to = std::atan2(end.y - centre.y, end.x - centre.x);
  double sweep = clockwise ? from - to : to - from;
  if (full_circle) {
    sweep = kTurn;
    end = start;
  } else if (sweep < 0.0) {
    sweep += kTurn;
  }
  const int chords = ChordCount(radius, sweep, tolerance);
  const double step = (clockwise ? -sweep : sweep) / chords;
  for (int k = 1; k < chords; ++k) {
    const double angle = from + step * k;
    points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  points.push_back(end);
}

}  // namespace vortaniq::rs274x
