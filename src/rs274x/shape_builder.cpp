#include "rs274x/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "rs274x/curves.h"
#include "rs274x/rotation.h"

namespace vortaniq::rs274x {

ShapePrimitive CirclePiece(Point centre, double diameter, bool exposure_on) {
  ShapePrimitive piece;
  piece.kind = ShapePrimitive::Kind::kCircle;
  piece.exposure_on = exposure_on;
  piece.centre = centre;
  piece.diameter = diameter;
  return piece;
}

namespace {

ShapePrimitive PolygonPiece(std::vector<Point> vertices, bool exposure_on) {
  ShapePrimitive piece;
  piece.kind = ShapePrimitive::Kind::kPolygon;
  piece.exposure_on = exposure_on;
  piece.vertices = std::move(vertices);
  return piece;
}

}  // namespace

ShapePrimitive RectanglePiece(Point centre, double width, double height, bool exposure_on) {
  const double w = width / 2.0;
  const double h = height / 2.0;
  return PolygonPiece({{centre.x - w, centre.y - h},
                       {centre.x + w, centre.y - h},
                       {centre.x + w, centre.y + h},
                       {centre.x - w, centre.y + h}},
                      exposure_on);
}

ShapePrimitive ObroundPiece(Point centre, double width, double height, bool exposure_on,
                            double tolerance) {
  if (width == height) return CirclePiece(centre, width, exposure_on);
  std::vector<Point> vertices;
  if (width > height) {
    const double r = height / 2.0;
    const double d = (width - height) / 2.0;
    const Point right{centre.x + d, centre.y};
    const Point left{centre.x - d, centre.y};
    vertices.push_back({right.x, right.y - r});
    AppendArcPoints(vertices, vertices.back(), {right.x, right.y + r}, right, false, false,
                    tolerance);
    vertices.push_back({left.x, left.y + r});
    AppendArcPoints(vertices, vertices.back(), {left.x, left.y - r}, left, false, false, tolerance);
  } else {
    const double r = width / 2.0;
    const double d = (height - width) / 2.0;
    const Point top{centre.x, centre.y + d};
    const Point bottom{centre.x, centre.y - d};
    vertices.push_back({top.x + r, top.y});
    AppendArcPoints(vertices, vertices.back(), {top.x - r, top.y}, top, false, false, tolerance);
    vertices.push_back({bottom.x - r, bottom.y});
    AppendArcPoints(vertices, vertices.back(), {bottom.x + r, bottom.y}, bottom, false, false,
                    tolerance);
  }
  return PolygonPiece(std::move(vertices), exposure_on);
}

ShapePrimitive RegularPolygonPiece(Point centre, double diameter, int vertices, double rotation,
                                   bool exposure_on) {
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(vertices));
  const double r = diameter / 2.0;
  for (int k = 0; k < vertices; ++k) {
    const Matrix2 turn = Rotation(rotation + 360.0 * k / vertices);
    points.push_back(centre + turn.Apply({r, 0.0}));
  }
  return PolygonPiece(std::move(points), exposure_on);
}

double ReachOf(const std::vector<ShapePrimitive>& pieces) {
  double reach = 0.0;
  for (const ShapePrimitive& piece : pieces) {
    reach = std::max(reach, std::hypot(piece.centre.x, piece.centre.y) + piece.diameter / 2.0);
    for (const Point& vertex : piece.vertices) {
      reach = std::max(reach, std::hypot(vertex.x, vertex.y));
    }
  }
  return reach;
}

void MapPiece(ShapePrimitive& piece, const Matrix2& map) {
  if (map.IsIdentity()) return;
  piece.centre = map.Apply(piece.centre);
  for (Point& vertex : piece.vertices) vertex = map.Apply(vertex);
}

}  // namespace vortaniq::rs274x
