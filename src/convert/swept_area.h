#pragma once

#include <vector>

#include "rs274x/aperture_shape.h"
#include "rs274x/geometry.h"

namespace vortaniq {

// What a straight draw with an aperture of the file paints: the area the aperture sweeps from
// the start to the target, in mils on the board.
struct SweptArea {
  enum class Form : unsigned char {
    kRoundWire,  // a circle's stroke: a wire as wide as the circle, with round ends
    kRectangle,  // an axis-parallel rectangle, from `low` to `high`
    kPolygon,    // a convex polygon, `outline` counter-clockwise
  };
  Form form = Form::kRoundWire;
  rs274x::Point low;
  rs274x::Point high;
  std::vector<rs274x::Point> outline;
};

// The area the aperture paints along the straight draw from `start` to `target`, the aperture
// under `map` (Operation::aperture_matrix). Rectangles, obrounds and polygons sweep the convex
// hull of their outline at both ends; a rectangle whose sides and draw lie along the axes sweeps
// a rectangle. A macro does so when it is one convex outline without cut-outs. Anything else
// (circles, other macros) is a round wire, as the draw writer draws it.
[[nodiscard]] SweptArea SweptAreaOf(const rs274x::ApertureShape& aperture,
                                    const rs274x::Matrix2& map, rs274x::Point start,
                                    rs274x::Point target);

// The convex hull of the points, counter-clockwise from the lowest leftmost point, without
// points on its edges; fewer than three points when they all lie on one line.
[[nodiscard]] std::vector<rs274x::Point> ConvexHull(std::vector<rs274x::Point> points);

}  // namespace vortaniq
