#include "image/disc_apart.h"

#include <algorithm>
#include <cstdlib>

namespace vortaniq::image {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;

// Coordinates below this size keep every cross product of differences exact in 64 bits.
constexpr cInt kExactRange = cInt{1} << 30;

bool InExactRange(const IntPoint& point) {
  return std::llabs(point.X) < kExactRange && std::llabs(point.Y) < kExactRange;
}

}  // namespace

double SquaredDistanceToSegment(double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double length_squared = dx * dx + dy * dy;
  const double t =
      length_squared > 0.0 ? std::clamp(-(ax * dx + ay * dy) / length_squared, 0.0, 1.0) : 0.0;
  const double x = ax + t * dx;
  const double y = ay + t * dy;
  return x * x + y * y;
}

bool ApartFromDisc(const Shape& shape, IntPoint centre, double radius) {
  if (!InExactRange(centre)) return false;
  // A unit of margin absorbs the rounding of the distances in doubles.
  const double reach = radius + 1.0;
  const double reach_squared = reach * reach;
  // The disc crosses no edge, so it lies wholly inside or wholly outside the area: the
  // winding number of its centre tells which.
  int winding = 0;
  for (const Path& path : shape) {
    for (std::size_t k = 0; k < path.size(); ++k) {
      const IntPoint& a = path[k];
      const IntPoint& b = path[k + 1 == path.size() ? 0 : k + 1];
      if (!InExactRange(a)) return false;
      const cInt ax = a.X - centre.X;
      const cInt ay = a.Y - centre.Y;
      const cInt bx = b.X - centre.X;
      const cInt by = b.Y - centre.Y;
      if (SquaredDistanceToSegment(static_cast<double>(ax), static_cast<double>(ay),
                                   static_cast<double>(bx),
                                   static_cast<double>(by)) <= reach_squared) {
        return false;
      }
      const cInt cross = ax * by - bx * ay;
      if (ay <= 0) {
        if (by > 0 && cross > 0) ++winding;
      } else if (by <= 0 && cross < 0) {
        --winding;
      }
    }
  }
  return winding == 0;
}

}  // namespace vortaniq::image
