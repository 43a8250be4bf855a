#include "image/object_outlines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "image/convex_path.h"
#include "image/shape_operations.h"
#include "rs274x/aperture_transform.h"
#include "rs274x/curves.h"
#include "rs274x/rotation.h"

namespace vortaniq::image {
namespace {

using rs274x::Point;

constexpr double kPi = std::numbers::pi;

// The points of a circle's arc from `from` radians over `sweep` (counter-clockwise when
// positive), both ends included, its chords within the tolerance.
void AppendCircleArc(Path& path, Point centre, double radius, double from, double sweep) {
  const int chords = rs274x::ChordCount(radius, std::fabs(sweep), kFlatteningTolerance);
  for (int k = 0; k <= chords; ++k) {
    const double angle = from + sweep * k / chords;
    path.push_back(
        ToUnits({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}));
  }
}

// The path counter-clockwise, as an outer path of a shape stands.
Path CounterClockwise(Path path) {
  if (!ClipperLib::Orientation(path)) ClipperLib::ReversePath(path);
  return path;
}

Point Along(Point centre, Point through, double radius) {
  const double length = std::hypot(through.x - centre.x, through.y - centre.y);
  if (length == 0.0) return centre;
  return centre + (radius / length) * (through - centre);
}

// The outline of one piece of an aperture, moved to `at`.
Shape PieceOutline(const rs274x::ShapePrimitive& piece, Point at) {
  if (piece.kind == rs274x::ShapePrimitive::Kind::kCircle) {
    return DiscOutline(at + piece.centre, piece.diameter);
  }
  if (piece.vertices.size() < 3) return {};
  Path path;
  path.reserve(piece.vertices.size());
  for (const Point& vertex : piece.vertices) path.push_back(ToUnits(at + vertex));
  return PathOutline(std::move(path));
}

}  // namespace

Shape PathOutline(Path path) {
  if (IsConvex(path)) return {CounterClockwise(std::move(path))};
  return Joined(Shape{std::move(path)});
}

Shape DiscOutline(Point centre, double diameter) {
  if (!(diameter > 0.0)) return {};
  Path path;
  AppendCircleArc(path, centre, diameter / 2.0, 0.0, 2.0 * kPi);
  path.pop_back();  // the start again
  return {path};
}

Shape StrokeOutline(Point start, Point end, double width) {
  if (start == end) return DiscOutline(start, width);
  if (!(width > 0.0)) return {};
  const double radius = width / 2.0;
  const double direction = std::atan2(end.y - start.y, end.x - start.x);
  Path path;
  AppendCircleArc(path, end, radius, direction - kPi / 2.0, kPi);
  AppendCircleArc(path, start, radius, direction + kPi / 2.0, kPi);
  return {path};
}

Shape ArcStrokeOutline(const rs274x::Operation& arc, double width) {
  const bool clockwise = arc.interpolation == rs274x::Interpolation::kClockwise;
  const Point centre = arc.centre;
  const double radius = std::hypot(arc.start.x - centre.x, arc.start.y - centre.y);
  const double half = width / 2.0;
  if (!(half > 0.0)) return {};
  const Point end = arc.full_circle ? arc.start : arc.target;
  // The band between the circles radius - half and radius + half that the arc spans; when the
  // aperture is wider than the radius, the whole sector out to radius + half.
  Path outer;
  const Point outer_start = Along(centre, arc.start, radius + half);
  outer.push_back(ToUnits(outer_start));
  std::vector<Point> points;
  rs274x::AppendArcPoints(points, outer_start, Along(centre, end, radius + half), centre, clockwise,
                          arc.full_circle, kFlatteningTolerance);
  for (const Point& point : points) outer.push_back(ToUnits(point));
  Shape band;
  if (arc.full_circle) {
    outer.pop_back();
    band.push_back(CounterClockwise(outer));
    if (radius > half) {
      Shape inner = DiscOutline(centre, 2.0 * (radius - half));
      band = Cut(band, inner);
    }
    return band;
  }
  if (radius > half) {
    points.clear();
    const Point inner_end = Along(centre, end, radius - half);
    outer.push_back(ToUnits(inner_end));
    rs274x::AppendArcPoints(points, inner_end, Along(centre, arc.start, radius - half), centre,
                            !clockwise, false, kFlatteningTolerance);
    for (const Point& point : points) outer.push_back(ToUnits(point));
  } else {
    outer.push_back(ToUnits(centre));
  }
  band = Joined(Shape{outer});
  Shape caps = DiscOutline(arc.start, width);
  const Shape end_cap = DiscOutline(end, width);
  caps.insert(caps.end(), end_cap.begin(), end_cap.end());
  return Joined(band, caps);
}

Shape FlashOutline(const rs274x::ApertureShape& aperture, const rs274x::Matrix2& map, Point at) {
  const bool plain = map.IsIdentity();
  rs274x::ApertureShape transformed;
  if (!plain) transformed = rs274x::TransformedAperture(aperture, map, kFlatteningTolerance);
  const rs274x::ApertureShape& shape = plain ? aperture : transformed;
  Shape outline;
  for (const rs274x::ShapePrimitive& piece : shape.primitives) {
    Shape piece_outline = PieceOutline(piece, at);
    if (outline.empty()) {
      if (piece.exposure_on) outline = std::move(piece_outline);
      continue;
    }
    outline = piece.exposure_on ? Joined(outline, piece_outline) : Cut(outline, piece_outline);
  }
  return outline;
}

Shape ContourOutline(const rs274x::Contour& contour) {
  std::vector<Point> points{contour.start};
  Point from = contour.start;
  for (const rs274x::Segment& segment : contour.segments) {
    if (segment.interpolation == rs274x::Interpolation::kLinear) {
      points.push_back(segment.end);
    } else {
      rs274x::AppendArcPoints(points, from, segment.end, segment.centre,
                              segment.interpolation == rs274x::Interpolation::kClockwise,
                              segment.full_circle, kFlatteningTolerance);
    }
    from = segment.end;
  }
  Path path;
  path.reserve(points.size());
  for (const Point& point : points) path.push_back(ToUnits(point));
  return PathOutline(std::move(path));
}

bool HasCutOuts(const rs274x::ApertureShape& aperture) {
  return std::any_of(aperture.primitives.begin(), aperture.primitives.end(),
                     [](const rs274x::ShapePrimitive& piece) { return !piece.exposure_on; });
}

}  // namespace vortaniq::image
