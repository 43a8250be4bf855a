// The outlines of the objects: every vertex and every chord within the curve tolerance of the
// exact shape, holes and exposure-off pieces cut out.
#include "image/object_outlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "image/shape_measures.h"
#include "rs274x/shape_builder.h"

namespace vortaniq::image::testing {
namespace {

using rs274x::Point;

constexpr double kPi = std::numbers::pi;

// How far a point lies from the exact outline, in mils: a signed distance function of the
// exact shape (negative inside), as far as its magnitude near the outline goes.
using ExactDistance = std::function<double(Point)>;

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 == 0.0 ? 0.0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Every vertex, and the middle of every chord (where a chord strays farthest from its arc), lies
// within the tolerance of the exact outline.
void ExpectWithinTolerance(const Shape& shape, const ExactDistance& distance) {
  ASSERT_FALSE(shape.empty());
  for (const Path& path : shape) {
    for (std::size_t k = 0; k < path.size(); ++k) {
      const Point a = ToMils(path[k]);
      const Point b = ToMils(path[(k + 1) % path.size()]);
      const Point middle{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
      ASSERT_LE(std::fabs(distance(a)), kCurveTolerance) << a.x << " " << a.y;
      ASSERT_LE(std::fabs(distance(middle)), kCurveTolerance) << middle.x << " " << middle.y;
    }
  }
}

double Ring(Point p, Point centre, double outer, double inner) {
  const double r = std::hypot(p.x - centre.x, p.y - centre.y);
  return std::max(r - outer, inner - r);
}

TEST(ObjectOutlines, CurvesStayWithinTheTolerance) {
  rs274x::Operation arc;
  arc.op = rs274x::OpCode::kDraw;
  arc.interpolation = rs274x::Interpolation::kCounterClockwise;
  arc.start = {100.0, 0.0};
  arc.target = {0.0, 100.0};
  rs274x::Operation full_circle = arc;
  full_circle.target = arc.start;
  full_circle.full_circle = true;
  rs274x::Operation tight_arc = arc;  // the aperture wider than the radius
  tight_arc.start = {5.0, 0.0};
  tight_arc.target = {-5.0, 0.0};
  struct Case {
    std::string label;
    Shape shape;
    ExactDistance distance;
    double area;  // exact, square mils
  };
  const std::vector<Case> cases = {
      {"disc", DiscOutline({10.0, 20.0}, 60.0),
       [](Point p) { return std::hypot(p.x - 10.0, p.y - 20.0) - 30.0; }, kPi * 900.0},
      {"tiny disc", DiscOutline({0.0, 0.0}, 0.5),
       [](Point p) { return std::hypot(p.x, p.y) - 0.25; }, kPi * 0.0625},
      {"stroke", StrokeOutline({0.0, 0.0}, {300.0, 400.0}, 20.0),
       [](Point p) {
         return DistanceToSegment(p, {0.0, 0.0}, {300.0, 400.0}) - 10.0;
       },
       500.0 * 20.0 + kPi * 100.0},
      {"arc stroke", ArcStrokeOutline(arc, 20.0),
       [](Point p) {
         const bool within = p.x >= 0.0 && p.y >= 0.0;
         return within
                    ? Ring(p, {}, 110.0, 90.0)
                    : std::min(std::hypot(p.x - 100.0, p.y), std::hypot(p.x, p.y - 100.0)) - 10.0;
       },
       kPi / 4.0 * (110.0 * 110.0 - 90.0 * 90.0) + kPi * 100.0},
      {"full-circle arc stroke", ArcStrokeOutline(full_circle, 20.0),
       [](Point p) { return Ring(p, {}, 110.0, 90.0); }, kPi * (110.0 * 110.0 - 90.0 * 90.0)},
      {"arc stroke wider than its radius", ArcStrokeOutline(tight_arc, 20.0),
       [](Point p) {
         if (p.y >= 0.0) return std::hypot(p.x, p.y) - 15.0;
         return std::min(std::hypot(p.x - 5.0, p.y), std::hypot(p.x + 5.0, p.y)) - 10.0;
       },
       // the half disc above, below it half the union of the two end discs
       kPi / 2.0 * 225.0 +
           (2.0 * kPi * 100.0 - (200.0 * std::acos(0.5) - 5.0 * std::sqrt(300.0))) / 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ExpectWithinTolerance(c.shape, c.distance);
    EXPECT_NEAR(AreaInSquareMils(c.shape), c.area, c.area * 0.01 + 0.1);
  }
}

rs274x::ApertureShape Aperture(std::vector<rs274x::ShapePrimitive> pieces) {
  rs274x::ApertureShape aperture;
  aperture.kind = rs274x::ApertureTemplate::kMacro;
  aperture.primitives = std::move(pieces);
  return aperture;
}

// The pieces of an aperture in order: exposure off cuts what came before, and only that.
TEST(ObjectOutlines, FlashesCutTheirExposureOffPieces) {
  struct Case {
    std::string label;
    rs274x::ApertureShape aperture;
    rs274x::Matrix2 map;
    double area;  // square mils
    bool cut_outs;
  };
  const std::vector<Case> cases = {
      {"ring",
       Aperture({rs274x::CirclePiece({}, 90.0, true), rs274x::CirclePiece({}, 60.0, false)}),
       {},
       kPi * (45.0 * 45.0 - 30.0 * 30.0),
       true},
      {"rectangle with a round hole",
       Aperture(
           {rs274x::RectanglePiece({}, 100.0, 50.0, true), rs274x::CirclePiece({}, 20.0, false)}),
       {},
       5000.0 - kPi * 100.0,
       true},
      {"a hole before the piece it lies in is no hole",
       Aperture(
           {rs274x::CirclePiece({}, 20.0, false), rs274x::RectanglePiece({}, 100.0, 50.0, true)}),
       {},
       5000.0,
       true},
      {"a cut beside the shape cuts nothing",
       Aperture({rs274x::RectanglePiece({}, 10.0, 10.0, true),
                 rs274x::RectanglePiece({50.0, 0.0}, 10.0, 10.0, false)}),
       {},
       100.0,
       true},
      {"scaled by two",
       Aperture({rs274x::RectanglePiece({}, 10.0, 10.0, true)}),
       {2.0, 0.0, 0.0, 2.0},
       400.0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Shape outline = FlashOutline(c.aperture, c.map, {1000.0, 2000.0});
    EXPECT_NEAR(AreaInSquareMils(outline), c.area, c.area * 0.005);
    EXPECT_EQ(HasCutOuts(c.aperture), c.cut_outs);
  }
}

// A region's arcs are followed within the tolerance, whatever the contour's direction.
TEST(ObjectOutlines, RegionsWithArcs) {
  rs274x::Contour contour;
  contour.start = {0.0, 0.0};
  rs274x::Segment across{{100.0, 0.0}, rs274x::Interpolation::kLinear, {}, false};
  rs274x::Segment half_circle{{0.0, 0.0}, rs274x::Interpolation::kClockwise, {50.0, 0.0}, false};
  contour.segments = {across, half_circle};  // clockwise: the half below the line
  const Shape outline = ContourOutline(contour);
  ExpectWithinTolerance(outline,
                        [](Point p) { return std::max(std::hypot(p.x - 50.0, p.y) - 50.0, p.y); });
  EXPECT_NEAR(AreaInSquareMils(outline), kPi * 1250.0, 10.0);
}

// A path given as it stands when convex (turned counter-clockwise), joined when it is not: the
// area is the one the path encloses either way.
TEST(ObjectOutlines, PathsAsShapes) {
  struct Case {
    const char* label;
    Path path;
    double area;  // square units, of the area enclosed (0: as joined, not given here)
  };
  const Case cases[] = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100.0},
      {"square clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100.0},
      {"points on its sides and twice",
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}},
       100.0},
      {"L, not convex", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300.0},
      {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 50.0},
      // Every turn to the left, but round twice: a pentagram's star, its centre once.
      {"pentagram", {{0, 100}, {-59, -81}, {95, 31}, {-95, 31}, {59, -81}}, 0.0},
      {"beyond 2^30 units",
       {{0, 0}, {1LL << 31, 0}, {1LL << 31, 1LL << 31}, {0, 1LL << 31}},
       static_cast<double>(1LL << 31) * static_cast<double>(1LL << 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Shape joined;
    ClipperLib::Clipper clipper;
    clipper.AddPath(c.path, ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, joined, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double expected = 0.0;
    for (const Path& path : joined) expected += ClipperLib::Area(path);
    if (c.area > 0.0) {
      EXPECT_DOUBLE_EQ(expected, c.area);
    }
    const Shape shape = PathOutline(c.path);
    double area = 0.0;
    for (const Path& path : shape) {
      area += ClipperLib::Area(path);
      EXPECT_TRUE(ClipperLib::Orientation(path) || shape.size() > 1);
    }
    EXPECT_DOUBLE_EQ(area, expected);
  }
}

}  // namespace
}  // namespace vortaniq::image::testing
