#include "rs274x/arc_centre.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vortaniq::rs274x {
namespace {

double Mismatch(Point start, Point end, Point centre) {
  return std::abs(std::hypot(end.x - centre.x, end.y - centre.y) -
                  std::hypot(start.x - centre.x, start.y - centre.y));
}

// The turn from start to end about centre in the given direction, in [0, 2 pi).
double Sweep(Point start, Point end, Point centre, bool clockwise) {
  const double from = std::atan2(start.y - centre.y, start.x - centre.x);
  const double to = std::atan2(end.y - centre.y, end.x - centre.x);
  double sweep = clockwise ? from - to : to - from;
  if (sweep < 0.0) sweep += 2.0 * std::numbers::pi;
  return sweep;
}

}  // namespace

ArcCentre MultiQuadrantCentre(Point start, Point end, Point offset) {
  const Point centre{start.x + offset.x, start.y + offset.y};
  return {centre, start == end, Mismatch(start, end, centre), true};
}

ArcCentre SingleQuadrantCentre(Point start, Point end, Point offset, bool clockwise) {
  // A quarter turn, with room for the rounding of the coordinates.
  constexpr double kQuarter = std::numbers::pi / 2.0 * (1.0 + 1e-6) + 1e-9;
  const double i = std::abs(offset.x);
  const double j = std::abs(offset.y);
  const std::array<Point, 4> candidates = {
      Point{start.x + i, start.y + j}, Point{start.x - i, start.y + j},
      Point{start.x + i, start.y - j}, Point{start.x - i, start.y - j}};
  ArcCentre best;
  bool have_best = false;
  for (const Point& centre : candidates) {
    const double mismatch = Mismatch(start, end, centre);
    // A turn of nearly a whole circle is the rounding of a turn of nothing.
    const double sweep = Sweep(start, end, centre, clockwise);
    const bool within = sweep <= kQuarter || sweep >= 2.0 * std::numbers::pi - 1e-9;
    const bool better = !have_best || (within && !best.within_quadrant) ||
                        (within == best.within_quadrant && mismatch < best.radius_mismatch);
    if (better) {
      best = {centre, false, mismatch, within};
      have_best = true;
    }
  }
  return best;
}

}  // namespace vortaniq::rs274x
