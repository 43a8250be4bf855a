#include "rs274x/aperture_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rs274x/curves.h"
#include "rs274x/rotation.h"

namespace vortaniq::rs274x {
namespace {

bool Near(double a, double b) {
  return std::abs(a - b) <= 1e-12 * std::max({std::abs(a), std::abs(b), 1.0});
}

// True when the map keeps circles round: a rotation, maybe a mirror, and one scale.
bool KeepsCircles(const Matrix2& m) {
  return (Near(m.xx, m.yy) && Near(m.xy, -m.yx)) || (Near(m.xx, -m.yy) && Near(m.xy, m.yx));
}

}  // namespace

Matrix2 ApertureTransformMatrix(const ApertureTransform& transform) {
  const Matrix2 mirror{transform.mirror_x ? -1.0 : 1.0, 0.0, 0.0, transform.mirror_y ? -1.0 : 1.0};
  const Matrix2 rotate = Rotation(transform.rotation);
  const Matrix2 scale{transform.scale, 0.0, 0.0, transform.scale};
  return scale.After(rotate.After(mirror));
}

ApertureShape TransformedAperture(const ApertureShape& shape, const Matrix2& map,
                                  double tolerance) {
  ApertureShape result = shape;
  if (map.IsIdentity()) return result;
  result.reach *= map.StretchBound();
  const bool keeps_circles = KeepsCircles(map);
  const double circle_scale = std::sqrt(std::abs(map.xx * map.yy - map.xy * map.yx));
  const double widest_scale = std::max(std::hypot(map.xx, map.yx), std::hypot(map.xy, map.yy));
  for (ShapePrimitive& primitive : result.primitives) {
    if (primitive.kind == ShapePrimitive::Kind::kPolygon) {
      for (Point& vertex : primitive.vertices) vertex = map.Apply(vertex);
      continue;
    }
    if (keeps_circles) {
      primitive.centre = map.Apply(primitive.centre);
      primitive.diameter *= circle_scale;
      continue;
    }
    // An ellipse: the circle's points mapped, as many as the widest stretch of it needs.
    const double radius = primitive.diameter / 2.0;
    const int count = ChordCount(radius * widest_scale, 2.0 * std::numbers::pi, tolerance);
    std::vector<Point> vertices;
    vertices.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
      const double angle = 2.0 * std::numbers::pi * k / count;
      const Point on_circle{primitive.centre.x + radius * std::cos(angle),
                            primitive.centre.y + radius * std::sin(angle)};
      vertices.push_back(map.Apply(on_circle));
    }
    primitive.kind = ShapePrimitive::Kind::kPolygon;
    primitive.vertices = std::move(vertices);
    primitive.diameter = 0.0;
  }
  return result;
}

}  // namespace vortaniq::rs274x
