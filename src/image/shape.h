#pragma once

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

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

// A rectangle along the axes, in units.
struct Box {
  ClipperLib::cInt left = 0;
  ClipperLib::cInt bottom = 0;
  ClipperLib::cInt right = 0;
  ClipperLib::cInt top = 0;
};

// The boxes share some area (not only an edge).
[[nodiscard]] inline bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The smallest box that holds both.
[[nodiscard]] inline Box Around(const Box& a, const Box& b) {
  return {a.left < b.left ? a.left : b.left, a.bottom < b.bottom ? a.bottom : b.bottom,
          a.right > b.right ? a.right : b.right, a.top > b.top ? a.top : b.top};
}

// The smallest box that holds the path's vertices (none: a box that holds nothing, which Around
// any box gives that box).
[[nodiscard]] inline Box BoxOf(const Path& path) {
  Box box{
      std::numeric_limits<ClipperLib::cInt>::max(), std::numeric_limits<ClipperLib::cInt>::max(),
      std::numeric_limits<ClipperLib::cInt>::min(), std::numeric_limits<ClipperLib::cInt>::min()};
  for (const ClipperLib::IntPoint& point : path) {
    box.left = std::min(box.left, point.X);
    box.bottom = std::min(box.bottom, point.Y);
    box.right = std::max(box.right, point.X);
    box.top = std::max(box.top, point.Y);
  }
  return box;
}

// The smallest box that holds the shape's vertices.
[[nodiscard]] inline Box BoxOf(const Shape& shape) {
  Box box = BoxOf(Path{});
  for (const Path& path : shape) box = Around(box, BoxOf(path));
  return box;
}

// The box about a point, `reach` mils to every side.
[[nodiscard]] inline Box BoxAbout(rs274x::Point centre, double reach) {
  const ClipperLib::IntPoint low = ToUnits({centre.x - reach, centre.y - reach});
  const ClipperLib::IntPoint high = ToUnits({centre.x + reach, centre.y + reach});
  return {low.X - 1, low.Y - 1, high.X + 1, high.Y + 1};
}

// The count of vertices of the shape's paths.
[[nodiscard]] inline std::size_t VertexCount(const Shape& shape) {
  std::size_t count = 0;
  for (const Path& path : shape) count += path.size();
  return count;
}

}  // namespace vortaniq::image
