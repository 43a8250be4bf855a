// The area a straight draw paints with an aperture of the file, for apertures read by the real
// reader from small Gerber files.
#include "convert/swept_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rs274x/recording_sink.h"

namespace vortaniq {
namespace {

using rs274x::Point;
using Form = SweptArea::Form;

double Cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The outline is the convex hull of the aperture at both ends: it turns left at every corner,
// holds every point of the aperture there, and each of its corners is one of them.
void ExpectHullOf(const std::vector<Point>& outline, const std::vector<Point>& points) {
  const std::size_t n = outline.size();
  ASSERT_GE(n, 3u);
  for (std::size_t k = 0; k < n; ++k) {
    const Point a = outline[k];
    const Point b = outline[(k + 1) % n];
    EXPECT_GT(Cross(a, b, outline[(k + 2) % n]), 0.0) << "corner " << k + 1;
    for (const Point p : points) EXPECT_GE(Cross(a, b, p), -1e-9) << p.x << " " << p.y;
    bool known = false;
    for (const Point p : points) known = known || (p == a);
    EXPECT_TRUE(known) << "corner " << k << " (" << a.x << " " << a.y << ")";
  }
}

TEST(SweptArea, OfEachApertureAlongItsDraw) {
  constexpr const char* kHead = "%FSLAX24Y24*%%MOIN*%";
  const struct {
    const char* label;
    const char* gerber;  // after kHead: the aperture and one draw with it
    Form form;
    Point low, high;      // kRectangle
    std::size_t corners;  // kPolygon
  } cases[] = {
      {"rectangle along x",
       "%ADD10R,0.08X0.03*%D10*X0Y0D02*X2000Y0D01*",
       Form::kRectangle,
       {-40, -15},
       {240, 15},
       0},
      {"rectangle backwards along y",
       "%ADD10R,0.08X0.03*%D10*X0Y2000D02*Y0D01*",
       Form::kRectangle,
       {-40, -15},
       {40, 215},
       0},
      {"rectangle turned 90 degrees along y",
       "%ADD10R,0.08X0.03*%%LR90*%D10*X0Y0D02*Y2000D01*",
       Form::kRectangle,
       {-15, -40},
       {15, 240},
       0},
      {"rectangle mirrored and scaled along x",
       "%ADD10R,0.08X0.03*%%LMX*%%LS2*%D10*X0Y0D02*X2000D01*",
       Form::kRectangle,
       {-80, -30},
       {280, 30},
       0},
      {"rectangle turned 30 degrees along x",
       "%ADD10R,0.08X0.03*%%LR30*%D10*X0Y0D02*X2000D01*",
       Form::kPolygon,
       {},
       {},
       6},
      {"rectangle drawn diagonally",
       "%ADD10R,0.08X0.03*%D10*X0Y0D02*X2000Y1000D01*",
       Form::kPolygon,
       {},
       {},
       6},
      {"obround drawn diagonally",
       "%ADD11O,0.08X0.04*%D11*X0Y0D02*X2000Y1000D01*",
       Form::kPolygon,
       {},
       {},
       0},
      {"pentagon", "%ADD12P,0.08X5X10*%D12*X0Y0D02*X2000Y500D01*", Form::kPolygon, {}, {}, 7},
      {"macro of one convex outline",
       "%AMBAR*21,1,0.08,0.03,0,0,45*%%ADD13BAR*%D13*X0Y0D02*X2000D01*",
       Form::kPolygon,
       {},
       {},
       6},
      {"circle", "%ADD14C,0.05*%D14*X0Y0D02*X2000Y1000D01*", Form::kRoundWire, {}, {}, 0},
      {"obround of equal sides",
       "%ADD11O,0.05X0.05*%D11*X0Y0D02*X2000Y1000D01*",
       Form::kRoundWire,
       {},
       {},
       0},
      {"macro of a concave outline",
       "%AMELL*4,1,6,0,0,0.08,0,0.08,0.02,0.02,0.02,0.02,0.08,0,0.08,0,0,0*%%ADD13ELL*%D13*"
       "X0Y0D02*"
       "X2000Y1000D01*",
       Form::kRoundWire,
       {},
       {},
       0},
      {"macro of two pieces",
       "%AMTWO*21,1,0.08,0.03,0,0,0*1,1,0.05,0,0*%%ADD13TWO*%D13*X0Y0D02*X2000D01*",
       Form::kRoundWire,
       {},
       {},
       0},
      {"rectangle without width along its own line",
       "%ADD10R,0.08X0*%D10*X0Y0D02*X2000Y0D01*",
       Form::kRoundWire,
       {},
       {},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const rs274x::testing::RecordingSink read =
        rs274x::testing::Read(std::string(kHead) + c.gerber + "M02*");
    ASSERT_EQ(read.definitions.size(), 1u) << read.WarningList();
    ASSERT_FALSE(read.operations.empty());
    const rs274x::ApertureShape& aperture = read.definitions.back();
    const rs274x::Operation& draw = read.operations.back();
    const SweptArea area = SweptAreaOf(aperture, draw.aperture_matrix, draw.start, draw.target);
    ASSERT_EQ(area.form, c.form);
    if (c.form == Form::kRectangle) {
      rs274x::testing::ExpectPoint(area.low, c.low);
      rs274x::testing::ExpectPoint(area.high, c.high);
    }
    if (c.form != Form::kPolygon) continue;
    std::vector<Point> ends;
    for (const Point vertex : aperture.primitives.front().vertices) {
      const Point mapped = draw.aperture_matrix.Apply(vertex);
      ends.push_back({draw.start.x + mapped.x, draw.start.y + mapped.y});
      ends.push_back({draw.target.x + mapped.x, draw.target.y + mapped.y});
    }
    ExpectHullOf(area.outline, ends);
    if (c.corners != 0) {
      EXPECT_EQ(area.outline.size(), c.corners);
    }
  }
}

TEST(SweptArea, ConvexHullLeavesOutPointsOnItsEdgesAndInside) {
  const struct {
    const char* label;
    std::vector<Point> points;
    std::vector<Point> hull;
  } cases[] = {
      {"square with a point inside, one on an edge and one twice",
       {{1, 1}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 2}},
       {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {"points on one line", {{0, 0}, {2, 2}, {1, 1}}, {{0, 0}, {2, 2}}},
      {"one point", {{3, 4}, {3, 4}}, {{3, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ConvexHull(c.points), c.hull);
  }
}

}  // namespace
}  // namespace vortaniq
