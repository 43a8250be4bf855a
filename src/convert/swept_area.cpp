#include "convert/swept_area.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#include "rs274x/rotation.h"

namespace vortaniq {
namespace {

using rs274x::ApertureShape;
using rs274x::ApertureTemplate;
using rs274x::Point;
using rs274x::ShapePrimitive;

double Cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// True when the closed outline turns one way only, and once round: a convex polygon. A macro's
// outline may be drawn either way round, and may cross itself (a star).
bool IsConvex(const std::vector<Point>& vertices) {
  const std::size_t n = vertices.size();
  double turned = 0.0;
  int sign = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const Point a = vertices[k];
    const Point b = vertices[(k + 1) % n];
    const Point c = vertices[(k + 2) % n];
    const Point in = b - a;
    const Point out = c - b;
    if ((in.x == 0.0 && in.y == 0.0) || (out.x == 0.0 && out.y == 0.0)) continue;
    const double cross = in.x * out.y - in.y * out.x;
    const double dot = in.x * out.x + in.y * out.y;
    turned += std::atan2(cross, dot);
    const int turn = cross > 0.0 ? 1 : cross < 0.0 ? -1 : 0;
    if (turn != 0 && sign != 0 && turn != sign) return false;
    if (turn != 0) sign = turn;
  }
  return std::abs(std::abs(turned) - 2.0 * std::numbers::pi) < 1e-6;
}

// The outline a stroke of the aperture sweeps, in the aperture's own frame; nullptr when its
// stroke is a round wire. A standard aperture's outline is its first piece (a hole plays no
// part in a stroke); a macro qualifies when it is one convex outline, exposed.
const std::vector<Point>* SweptOutline(const ApertureShape& aperture) {
  if (aperture.kind == ApertureTemplate::kCircle || aperture.primitives.empty()) return nullptr;
  const ShapePrimitive& outline = aperture.primitives.front();
  // An obround with equal sides is a circle.
  if (outline.kind != ShapePrimitive::Kind::kPolygon || !outline.exposure_on) return nullptr;
  if (aperture.kind == ApertureTemplate::kMacro &&
      (aperture.primitives.size() != 1 || !IsConvex(outline.vertices))) {
    return nullptr;
  }
  return &outline.vertices;
}

// True when every side of the outline lies along an axis.
bool SidesAlongTheAxes(const std::vector<Point>& outline) {
  for (std::size_t k = 0; k < outline.size(); ++k) {
    const Point a = outline[k];
    const Point b = outline[(k + 1) % outline.size()];
    if (a.x != b.x && a.y != b.y) return false;
  }
  return true;
}

}  // namespace

std::vector<Point> ConvexHull(std::vector<Point> points) {
  std::sort(points.begin(), points.end(),
            [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  // Andrew's monotone chain: the lower chain left to right, then the upper one back.
  std::vector<Point> hull(2 * points.size());
  std::size_t size = 0;
  for (const Point p : points) {
    while (size >= 2 && Cross(hull[size - 2], hull[size - 1], p) <= 0.0) --size;
    hull[size++] = p;
  }
  const std::size_t lower = size + 1;
  for (std::size_t k = points.size() - 1; k-- > 0;) {
    const Point p = points[k];
    while (size >= lower && Cross(hull[size - 2], hull[size - 1], p) <= 0.0) --size;
    hull[size++] = p;
  }
  hull.resize(size - 1);  // the last point is the first again
  return hull;
}

SweptArea SweptAreaOf(const ApertureShape& aperture, const rs274x::Matrix2& map, Point start,
                      Point target) {
  SweptArea area;
  const std::vector<Point>* outline = SweptOutline(aperture);
  if (outline == nullptr) return area;
  std::vector<Point> mapped;
  mapped.reserve(outline->size());
  for (const Point vertex : *outline) mapped.push_back(map.Apply(vertex));
  std::vector<Point> placed;
  placed.reserve(2 * mapped.size());
  for (const Point vertex : mapped) {
    placed.push_back(start + vertex);
    placed.push_back(target + vertex);
  }
  const bool along_an_axis = start.x == target.x || start.y == target.y;
  if (aperture.kind == ApertureTemplate::kRectangle && along_an_axis && SidesAlongTheAxes(mapped)) {
    area.low = area.high = placed.front();
    for (const Point p : placed) {
      area.low = {std::min(area.low.x, p.x), std::min(area.low.y, p.y)};
      area.high = {std::max(area.high.x, p.x), std::max(area.high.y, p.y)};
    }
    // An aperture without area drawn along its own line paints nothing EAGLE could fill.
    const bool flat = area.low.x == area.high.x || area.low.y == area.high.y;
    area.form = flat ? SweptArea::Form::kRoundWire : SweptArea::Form::kRectangle;
    return area;
  }
  area.outline = ConvexHull(std::move(placed));
  area.form = area.outline.size() < 3 ? SweptArea::Form::kRoundWire : SweptArea::Form::kPolygon;
  return area;
}

}  // namespace vortaniq
