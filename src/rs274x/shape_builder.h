#pragma once

#include <vector>

#include "rs274x/aperture_shape.h"
#include "rs274x/geometry.h"

// Pieces of aperture shapes, in mils.
namespace vortaniq::rs274x {

[[nodiscard]] ShapePrimitive CirclePiece(Point centre, double diameter, bool exposure_on);
// An axis-parallel rectangle about its centre.
[[nodiscard]] ShapePrimitive RectanglePiece(Point centre, double width, double height,
                                            bool exposure_on);
// A rectangle with round ends along its longer side (a circle when both sides agree).
[[nodiscard]] ShapePrimitive ObroundPiece(Point centre, double width, double height,
                                          bool exposure_on, double tolerance);
// A regular polygon within a circle of `diameter`, its first vertex at `rotation` degrees.
[[nodiscard]] ShapePrimitive RegularPolygonPiece(Point centre, double diameter, int vertices,
                                                 double rotation, bool exposure_on);
// How far the pieces reach from the flash point, at most.
[[nodiscard]] double ReachOf(const std::vector<ShapePrimitive>& pieces);
// The piece turned by the map about the flash point.
void MapPiece(ShapePrimitive& piece, const Matrix2& map);

}  // namespace vortaniq::rs274x
