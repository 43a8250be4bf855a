#pragma once

#include <clipper.hpp>
#include <cmath>
#include <cstdint>

#include "rs274x/geometry.h"

// Shapes of the image as Clipper's integer polygons. A shape is a set of closed paths filled by
// the non-zero rule; every shape this folder gives has its outer paths counter-clockwise and its
// holes clockwise, so that several shapes may be joined in one pass.
namespace vortaniq::image {

using Path = ClipperLib::Path;
using Shape = ClipperLib::Paths;

// Coordinates are thousandths of a mil: fine enough that rounding a vertex (at most 0.0005 mil
// along each axis) takes nothing noticeable from the tolerance of the curves.
inline constexpr double kUnitsPerMil = 1000.0;
// Every vertex of a curve lies within this many mils of the exact shape, and so does every
// chord between two of them.
inline constexpr double kCurveTolerance = 0.1;
// The tolerance a curve is flattened with, leaving room for the rounding of its vertices.
inline constexpr double kFlatteningTolerance = kCurveTolerance - 2.0 / kUnitsPerMil;

[[nodiscard]] inline ClipperLib::IntPoint ToUnits(rs274x::Point point) {
  return {static_cast<ClipperLib::cInt>(std::llround(point.x * kUnitsPerMil)),
          static_cast<ClipperLib::cInt>(std::llround(point.y * kUnitsPerMil))};
}

[[nodiscard]] inline rs274x::Point ToMils(ClipperLib::IntPoint point) {
  return {static_cast<double>(point.X) / kUnitsPerMil, static_cast<double>(point.Y) / kUnitsPerMil};
}

}  // namespace vortaniq::image
