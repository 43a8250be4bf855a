#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "rs274x/recording_sink.h"

namespace vortaniq::rs274x {
namespace {

using testing::ExpectPoint;
using testing::Read;
using testing::ReadFixture;
using Kind = ShapePrimitive::Kind;

struct Box {
  double min_x, min_y, max_x, max_y;
};

Box BoundingBox(const std::vector<Point>& points) {
  Box box{1e300, 1e300, -1e300, -1e300};
  for (const Point p : points) {
    box = {std::min(box.min_x, p.x), std::min(box.min_y, p.y), std::max(box.max_x, p.x),
           std::max(box.max_y, p.y)};
  }
  return box;
}

void ExpectBox(const std::vector<Point>& points, Box expected) {
  const Box box = BoundingBox(points);
  EXPECT_NEAR(box.min_x, expected.min_x, 1e-9);
  EXPECT_NEAR(box.min_y, expected.min_y, 1e-9);
  EXPECT_NEAR(box.max_x, expected.max_x, 1e-9);
  EXPECT_NEAR(box.max_y, expected.max_y, 1e-9);
}

double Area(const std::vector<Point>& points) {
  double twice = 0.0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Point a = points[k];
    const Point b = points[(k + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2.0;
}

double Perimeter(const std::vector<Point>& points) {
  double length = 0.0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Point a = points[k];
    const Point b = points[(k + 1) % points.size()];
    length += std::hypot(b.x - a.x, b.y - a.y);
  }
  return length;
}

void ExpectCircle(const ShapePrimitive& piece, Point centre, double diameter, bool on) {
  ASSERT_EQ(piece.kind, Kind::kCircle);
  ExpectPoint(piece.centre, centre);
  EXPECT_NEAR(piece.diameter, diameter, 1e-9);
  EXPECT_EQ(piece.exposure_on, on);
}

// Every vertex on one of the arcs (centre, radius) of the outline, and no two vertices of one
// arc further apart than a chord that strays 0.1 mil from it.
void ExpectOnArcs(const std::vector<Point>& vertices, const std::vector<Point>& centres,
                  double radius) {
  const double widest = 2.0 * std::acos(1.0 - 0.1 / radius) * radius;
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    const Point v = vertices[k];
    double nearest = 1e300;
    for (const Point c : centres) nearest = std::min(nearest, std::hypot(v.x - c.x, v.y - c.y));
    EXPECT_NEAR(nearest, radius, 1e-9) << k;
  }
  std::size_t long_chords = 0;
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    const Point a = vertices[k];
    const Point b = vertices[(k + 1) % vertices.size()];
    if (std::hypot(b.x - a.x, b.y - a.y) > widest + 1e-9) ++long_chords;
  }
  EXPECT_EQ(long_chords, 2u);  // the two straight sides
}

TEST(AperturesTest, StandardTemplatesWithTheirHoles) {
  const auto sink = ReadFixture("standard_apertures.gbr");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.definitions.size(), 8u);
  const auto& d = sink.definitions;

  EXPECT_EQ(d[0].kind, ApertureTemplate::kCircle);
  EXPECT_EQ(d[0].dcode, 10);
  EXPECT_EQ(d[0].parameters, std::vector<double>{0.05});
  ASSERT_EQ(d[0].primitives.size(), 1u);
  ExpectCircle(d[0].primitives[0], {0, 0}, 50, true);

  ASSERT_EQ(d[1].primitives.size(), 2u);
  EXPECT_NEAR(d[1].hole_x, 20, 1e-9);
  ExpectCircle(d[1].primitives[1], {0, 0}, 20, false);

  EXPECT_EQ(d[2].kind, ApertureTemplate::kRectangle);
  EXPECT_NEAR(d[2].size_x, 100, 1e-9);
  EXPECT_NEAR(d[2].size_y, 40, 1e-9);
  ExpectBox(d[2].primitives.at(0).vertices, {-50, -20, 50, 20});

  EXPECT_EQ(d[3].kind, ApertureTemplate::kObround);
  ExpectBox(d[3].primitives.at(0).vertices, {-50, -20, 50, 20});
  ExpectOnArcs(d[3].primitives.at(0).vertices, {{-30, 0}, {30, 0}}, 20);
  ExpectBox(d[4].primitives.at(0).vertices, {-20, -50, 20, 50});
  ExpectOnArcs(d[4].primitives.at(0).vertices, {{0, -30}, {0, 30}}, 20);
  ASSERT_EQ(d[4].primitives.size(), 2u);
  ExpectCircle(d[4].primitives[1], {0, 0}, 20, false);

  EXPECT_EQ(d[5].kind, ApertureTemplate::kPolygon);
  EXPECT_EQ(d[5].polygon_vertices, 4);
  EXPECT_EQ(d[5].polygon_rotation, 45.0);
  const double c = 50.0 / std::numbers::sqrt2;
  const auto& square = d[5].primitives.at(0).vertices;
  ASSERT_EQ(square.size(), 4u);
  ExpectPoint(square[0], {c, c});
  ExpectPoint(square[1], {-c, c});
  ExpectPoint(square[2], {-c, -c});
  ExpectPoint(square[3], {c, -c});

  // A rectangular hole, as older files have it.
  ASSERT_EQ(d[6].primitives.size(), 2u);
  EXPECT_FALSE(d[6].primitives[1].exposure_on);
  ExpectBox(d[6].primitives[1].vertices, {-20, -10, 20, 10});

  // An obround with equal sides is a circle.
  ASSERT_EQ(d[7].primitives.size(), 1u);
  ExpectCircle(d[7].primitives[0], {0, 0}, 50, true);
}

TEST(AperturesTest, EveryMacroPrimitive) {
  const auto sink = ReadFixture("macro_primitives.gbr");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.definitions.size(), 9u);
  const auto& d = sink.definitions;
  for (const ApertureShape& shape : d) {
    EXPECT_EQ(shape.kind, ApertureTemplate::kMacro);
    ASSERT_FALSE(shape.primitives.empty()) << shape.macro_name;
  }
  EXPECT_EQ(d[0].macro_name, "CIRCLE");
  EXPECT_EQ(d[0].parameters, (std::vector<double>{0.05, 0.1}));

  {
    SCOPED_TRACE("circle, turned about the macro origin");
    ExpectCircle(d[0].primitives.at(0), {0, 100}, 50, true);
  }
  {
    SCOPED_TRACE("vector line, turned by the parameter");
    ExpectBox(d[1].primitives.at(0).vertices, {-10, 0, 10, 100});
  }
  {
    SCOPED_TRACE("centre line");
    ExpectBox(d[2].primitives.at(0).vertices, {0, -20, 100, 20});
  }
  {
    SCOPED_TRACE("lower-left line");
    ExpectBox(d[3].primitives.at(0).vertices, {10, 20, 110, 60});
  }
  {
    SCOPED_TRACE("outline: the closing point is not repeated");
    const auto& triangle = d[4].primitives.at(0).vertices;
    ASSERT_EQ(triangle.size(), 3u);
    ExpectPoint(triangle[1], {100, 0});
    ExpectPoint(triangle[2], {0, 100});
  }
  {
    SCOPED_TRACE("polygon");
    const auto& hexagon = d[5].primitives.at(0).vertices;
    ASSERT_EQ(hexagon.size(), 6u);
    ExpectPoint(hexagon[0], {50, 0});
    ExpectPoint(hexagon[1], {25, 50 * std::sqrt(3.0) / 2});
  }
  {
    SCOPED_TRACE("moire: rings outward in, then the cross hair");
    const auto& moire = d[6].primitives;
    ASSERT_EQ(moire.size(), 7u);
    ExpectCircle(moire[0], {0, 0}, 100, true);
    ExpectCircle(moire[1], {0, 0}, 80, false);
    ExpectCircle(moire[2], {0, 0}, 60, true);
    ExpectCircle(moire[3], {0, 0}, 40, false);
    ExpectCircle(moire[4], {0, 0}, 20, true);
    ExpectBox(moire[5].vertices, {-60, -2.5, 60, 2.5});
    ExpectBox(moire[6].vertices, {-2.5, -60, 2.5, 60});
  }
  {
    SCOPED_TRACE("thermal: four pieces of the ring between the gaps");
    const auto& thermal = d[7].primitives;
    ASSERT_EQ(thermal.size(), 4u);
    // The area of one piece: {30 <= r <= 50, x >= 10, y >= 10}.
    const auto quarter = [](double r, double a) {
      const double x = std::sqrt(r * r - a * a);
      const auto f = [r](double t) {
        return (t * std::sqrt(r * r - t * t) + r * r * std::asin(t / r)) / 2.0;
      };
      return f(x) - f(a) - a * (x - a);
    };
    const double exact = quarter(50, 10) - quarter(30, 10);
    for (const ShapePrimitive& piece : thermal) {
      ASSERT_EQ(piece.kind, Kind::kPolygon);
      EXPECT_TRUE(piece.exposure_on);
      for (const Point v : piece.vertices) {
        const double r = std::hypot(v.x, v.y);
        EXPECT_TRUE(std::abs(r - 50) < 1e-9 || std::abs(r - 30) < 1e-9) << r;
        EXPECT_GE(std::min(std::abs(v.x), std::abs(v.y)), 10 - 1e-9);
      }
      EXPECT_LE(Area(piece.vertices), exact);
      EXPECT_GE(Area(piece.vertices), exact - 0.1 * Perimeter(piece.vertices));
    }
  }
  {
    SCOPED_TRACE("assignments and exposure off");
    const auto& donut = d[8].primitives;
    ASSERT_EQ(donut.size(), 3u);
    ExpectCircle(donut[0], {0, 0}, 100, true);
    ExpectCircle(donut[1], {0, 0}, 60, false);  // $1 - $2 x 2
    ExpectCircle(donut[2], {0, 0}, 160, true);  // ($1 - $2) x 2
  }
}

// The rotation is the parameter behind the points; a primitive that gives none is not turned,
// whatever the primitive before it gave.
TEST(AperturesTest, APrimitiveWithoutItsRotationIsNotTurned) {
  const auto sink = Read(
      "%FSLAX24Y24*%%MOIN*%%AMM*"
      "20,1,0.02,0,0,0.1,0,90*20,1,0.02,0,0,0.1,0.1*"
      "4,1,3,0,0,0.1,0,0,0.1,0,0,90*4,1,3,0,0,0.1,0,0,0.1,0,0*%%ADD10M*%");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.definitions.size(), 1u);
  const auto& pieces = sink.definitions[0].primitives;
  ASSERT_EQ(pieces.size(), 4u);
  ExpectBox(pieces[0].vertices, {-10, 0, 10, 100});
  const double across = 10 / std::sqrt(2.0);  // half the width, at 45 degrees
  ExpectBox(pieces[1].vertices, {-across, -across, 100 + across, 100 + across});
  ExpectBox(pieces[2].vertices, {-100, 0, 0, 100});
  ASSERT_EQ(pieces[3].vertices.size(), 3u);
  ExpectPoint(pieces[3].vertices[0], {0, 0});
  ExpectPoint(pieces[3].vertices[1], {100, 0});
  ExpectPoint(pieces[3].vertices[2], {0, 100});
}

// A moire draws the rings it asks for, even where more would fit, and a cross hair only where
// both its thickness and its length are above zero.
TEST(AperturesTest, MoireRingsAndCrossHair) {
  struct Case {
    const char* label;
    const char* moire;  // centre, outer diameter, ring thickness, gap, rings, cross hair
    std::size_t pieces;
  };
  const Case cases[] = {
      {"one ring where five would fit", "6,0,0,0.1,0.01,0.01,1,0.005,0.08", 4},
      {"cross hair of no length", "6,0,0,0.1,0.01,0.01,1,0.005,0", 2},
      {"cross hair of no thickness", "6,0,0,0.1,0.01,0.01,1,0,0.08", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(std::string("%FSLAX24Y24*%%MOIN*%%AMM*") + c.moire + "*%%ADD10M*%");
    EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    ASSERT_EQ(sink.definitions.size(), 1u);
    const auto& pieces = sink.definitions[0].primitives;
    ASSERT_EQ(pieces.size(), c.pieces);
    ExpectCircle(pieces[0], {0, 0}, 100, true);
    ExpectCircle(pieces[1], {0, 0}, 80, false);
  }
}

// An outline whose last point is not its first keeps every point; the polygon closes itself.
TEST(AperturesTest, AnOutlineNotBackAtItsStartKeepsItsLastPoint) {
  const auto sink = Read("%FSLAX24Y24*%%MOIN*%%AMM*4,1,3,0,0,0.1,0,0.1,0.1,0,0.1,0*%%ADD10M*%");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.definitions.size(), 1u);
  const auto& square = sink.definitions[0].primitives.at(0).vertices;
  ASSERT_EQ(square.size(), 4u);
  ExpectPoint(square[2], {100, 100});
  ExpectPoint(square[3], {0, 100});
}

TEST(AperturesTest, TheReaderKeepsTheTableForTheWriter) {
  testing::RecordingSink sink;
  GerberReader reader({}, sink);
  reader.Feed("%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*X0Y0D03*%ADD10R,0.02X0.02*%X0Y0D03*");
  reader.Finish();
  const ApertureShape* shape = reader.Aperture(10);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(reader.Aperture(11), nullptr);
  // The redefinition replaces the shape in place, and later flashes see it.
  EXPECT_EQ(shape->kind, ApertureTemplate::kRectangle);
  ASSERT_EQ(sink.operations.size(), 2u);
  EXPECT_EQ(sink.operations[0].aperture, shape);
  EXPECT_EQ(sink.operations[1].aperture, shape);
  EXPECT_TRUE(sink.Warned("defined again"));
}

TEST(AperturesTest, DefinitionsItCannotUseAreWarnedAndLeftOut) {
  struct Case {
    const char* input;
    const char* warning;
    bool defined;
  };
  const Case cases[] = {
      {"%ADD10NOSUCH,1*%", "is not defined", false},
      {"%ADD10C*%", "too few parameters", false},
      {"%ADD10C,abc*%", "unreadable aperture parameters", false},
      {"%ADDXC,1*%", "unreadable aperture definition", false},
      {"%ADD10P,1X2*%", "vertex count", false},
      // Regular polygons of 3 to 10000 vertices, as apertures and as macro primitives.
      {"%ADD10P,1X3*%", nullptr, true},
      {"%ADD10P,1X10000*%", nullptr, true},
      {"%ADD10P,1X10001*%", "vertex count", false},
      {"%AMM*5,1,2,0,0,1*%%ADD10M*%", "polygon primitive with", true},
      {"%AMM*5,1,3,0,0,1*%%ADD10M*%", nullptr, true},
      {"%AMM*5,1,10000,0,0,1*%%ADD10M*%", nullptr, true},
      {"%AMM*5,1,10001,0,0,1*%%ADD10M*%", "polygon primitive with", true},
      {"%ADD10R,0.5*%", "aperture definition with one size; taken for both sides", true},
      {"%ADD10C,0.1X*%", nullptr, true},
      {"%AMM*1,1,$1/$2,0,0*%%ADD10M,1X0*%", "not a number", true},
      {"%AMM*1,1*%%ADD10M*%", "too few parameters", true},
      {"%AMM*21,1,0.1,0.1,0*%%ADD10M*%", "macro line primitive with too few parameters; left out",
       true},
      {"%AMM*5,1,3,0,0*%%ADD10M*%", "macro polygon primitive with too few parameters; left out",
       true},
      // Three vertices and the closing point take eight coordinates; seven are given.
      {"%AMM*4,1,3,0,0,1,0,0,1,0*%%ADD10M*%",
       "macro outline primitive with too few parameters; left out", true},
      {"%AMM*9,1,1*%%ADD10M*%", "unknown macro primitive", true},
      {"%AMM*1,1,(1,0,0*%%ADD10M*%", "without its", true},
      {"%AMM*7,0,0,1,2,0.1,0*%%ADD10M*%", "inner diameter", true},
      {"%AMM*1,1,1,0,0*%%AMM*1,1,2,0,0*%%ADD10M*%", "macro defined again", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    testing::RecordingSink sink;
    GerberReader reader({}, sink);
    reader.Feed(c.input);
    reader.Finish();
    EXPECT_EQ(reader.Aperture(10) != nullptr, c.defined);
    if (c.warning == nullptr) {
      EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    } else {
      EXPECT_TRUE(sink.Warned(c.warning)) << sink.WarningList();
    }
  }
}

TEST(AperturesTest, SelectingAnApertureTheFileDidNotDefine) {
  EXPECT_TRUE(Read("%ADD10C,0.01*%D11*").Warned("not defined"));
  // Without any definition the table is the writer's own: no warning.
  EXPECT_TRUE(Read("D11*").warnings.empty());
}

}  // namespace
}  // namespace vortaniq::rs274x
