#pragma once

#include "image/shape.h"

namespace vortaniq::image {

// No point of the shape's area (non-zero rule) lies within `radius` units of `centre`: the
// disc and the shape share no area. Decided without clipping, exactly: a shape that comes
// nearer than a unit beyond the radius, or has a vertex beyond Clipper's 64-bit range of
// exact products, is taken as not apart.
[[nodiscard]] bool ApartFromDisc(const Shape& shape, ClipperLib::IntPoint centre, double radius);

// The square of the distance from the origin to the segment from (ax, ay) to (bx, by).
[[nodiscard]] double SquaredDistanceToSegment(double ax, double ay, double bx, double by);

}  // namespace vortaniq::image
