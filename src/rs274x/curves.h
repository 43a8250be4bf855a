#pragma once

#include <vector>

#include "rs274x/geometry.h"

namespace vortaniq::rs274x {

// At most this many points for one curve, even when the tolerance is then not met.
inline constexpr int kMaxCurvePoints = 10000;

// How many equal chords approximate `sweep` radians of a circle of `radius` mils so that no
// point of the arc is more than `tolerance` mils from them (at least 1, at most kMaxCurvePoints).
[[nodiscard]] int ChordCount(double radius, double sweep, double tolerance);

// Appends the points of an arc from `start` to `end` about `centre`, after `start` (which the
// caller has already) up to and including `end`; the chords stray at most `tolerance` mils from
// the arc. A full circle goes once round back to `start`. The radius is the start's; the end
// point is taken as it is.
void AppendArcPoints(std::vector<Point>& points, Point start, Point end, Point centre,
                     bool clockwise, bool full_circle, double tolerance);

}  // namespace vortaniq::rs274x
