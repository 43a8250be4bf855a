#include "preview/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vortaniq::preview {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kTiny = 1e-9;

double AngleOf(Point center, Point p) {
  return std::atan2(p.y - center.y, p.x - center.x) / kDegree;
}

ArcSegment Make(Point from, Point to, Point center, double sweep) {
  ArcSegment arc;
  arc.from = from;
  arc.to = to;
  arc.center = center;
  arc.radius = std::hypot(from.x - center.x, from.y - center.y);
  arc.start_degrees = AngleOf(center, from);
  arc.sweep_degrees = sweep;
  return arc;
}

}  // namespace

bool SameSpot(Point a, Point b) {
  return Hundredths(a.x) == Hundredths(b.x) && Hundredths(a.y) == Hundredths(b.y);
}

void Box::Add(Point p, double margin) {
  if (empty) {
    min_x = max_x = p.x;
    min_y = max_y = p.y;
    empty = false;
  }
  min_x = std::min(min_x, p.x - margin);
  max_x = std::max(max_x, p.x + margin);
  min_y = std::min(min_y, p.y - margin);
  max_y = std::max(max_y, p.y + margin);
}

void Box::Add(const Box& other) {
  if (other.empty) return;
  Add(Point{other.min_x, other.min_y});
  Add(Point{other.max_x, other.max_y});
}

std::optional<ArcSegment> ArcFromCurve(Point from, Point to, double curve_degrees) {
  const double chord = std::hypot(to.x - from.x, to.y - from.y);
  const double half = curve_degrees * kDegree / 2.0;
  if (chord < kTiny || std::abs(curve_degrees) < kTiny || std::abs(curve_degrees) >= 360.0) {
    return std::nullopt;
  }
  // The centre lies on the chord's perpendicular bisector, on the left of the way from `from`
  // to `to` for a counterclockwise arc under a half turn.
  const double offset = chord / 2.0 / std::tan(half);
  const Point middle{(from.x + to.x) / 2.0, (from.y + to.y) / 2.0};
  const Point left{-(to.y - from.y) / chord, (to.x - from.x) / chord};
  const Point center{middle.x + left.x * offset, middle.y + left.y * offset};
  return Make(from, to, center, curve_degrees);
}

std::optional<ArcSegment> ArcFromRadius(Point from, Point to, double radius) {
  const double chord = std::hypot(to.x - from.x, to.y - from.y);
  if (chord < kTiny || std::abs(radius) < kTiny) return std::nullopt;
  const double sine = std::min(1.0, chord / 2.0 / std::abs(radius));
  const double angle = 2.0 * std::asin(sine) / kDegree;
  return ArcFromCurve(from, to, radius > 0 ? angle : -angle);
}

std::optional<ArcSegment> ArcThroughDiameter(Point first, Point opposite, Point end,
                                             bool clockwise) {
  const Point center{(first.x + opposite.x) / 2.0, (first.y + opposite.y) / 2.0};
  const double radius = std::hypot(first.x - center.x, first.y - center.y);
  if (radius < kTiny || std::hypot(end.x - center.x, end.y - center.y) < kTiny) {
    return std::nullopt;
  }
  const double start = AngleOf(center, first);
  double sweep = AngleOf(center, end) - start;
  if (clockwise) {
    while (sweep >= 0.0) sweep -= 360.0;
  } else {
    while (sweep <= 0.0) sweep += 360.0;
  }
  if (std::abs(sweep) < kTiny || std::abs(sweep) >= 360.0 - kTiny) return std::nullopt;
  const double end_angle = (start + sweep) * kDegree;
  const Point to{center.x + radius * std::cos(end_angle), center.y + radius * std::sin(end_angle)};
  return Make(first, to, center, sweep);
}

Box ArcBounds(const ArcSegment& arc) {
  Box box;
  box.Add(arc.from);
  box.Add(arc.to);
  // The extreme points of the circle (at 0, 90, 180 and 270 degrees) that the arc passes.
  const double low = std::min(arc.start_degrees, arc.start_degrees + arc.sweep_degrees);
  const double high = std::max(arc.start_degrees, arc.start_degrees + arc.sweep_degrees);
  for (double quarter = std::ceil(low / 90.0) * 90.0; quarter <= high; quarter += 90.0) {
    const double angle = quarter * kDegree;
    box.Add(Point{arc.center.x + arc.radius * std::cos(angle),
                  arc.center.y + arc.radius * std::sin(angle)});
  }
  return box;
}

}  // namespace vortaniq::preview
