// The test that a disc and a shape share no area, decided without clipping: apart only where
// clipping the disc's outline out of the shape would leave all of it.
#include "image/disc_apart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/object_outlines.h"
#include "image/shape_operations.h"
#include "shape_measures.h"

namespace vortaniq::image::testing {
namespace {

Shape Square(double left, double bottom, double side) {
  return {{ToUnits({left, bottom}), ToUnits({left + side, bottom}),
           ToUnits({left + side, bottom + side}), ToUnits({left, bottom + side})}};
}

Shape Reversed(Shape shape) {
  for (Path& path : shape) ClipperLib::ReversePath(path);
  return shape;
}

TEST(ApartFromDisc, OnlyWhereNothingOverlaps) {
  // A square 0..100 mils with a square hole 40..60, as Clipper gives it.
  const Shape frame = Cut(Square(0.0, 0.0, 100.0), Square(40.0, 40.0, 20.0));
  constexpr double kFar = 4e6;  // mils: beyond the range of exact products
  struct Case {
    std::string label;
    Shape shape;
    rs274x::Point centre;  // mils
    double radius;         // mils
    bool apart;
  };
  const std::vector<Case> cases = {
      {"beside a corner, boxes overlapping", Square(0.0, 0.0, 100.0), {108.0, 108.0}, 10.0, true},
      {"over a corner", Square(0.0, 0.0, 100.0), {105.0, 105.0}, 10.0, false},
      {"over an edge", Square(0.0, 0.0, 100.0), {50.0, 105.0}, 10.0, false},
      {"inside", Square(0.0, 0.0, 100.0), {50.0, 50.0}, 10.0, false},
      {"around the whole shape", Square(0.0, 0.0, 100.0), {50.0, 50.0}, 200.0, false},
      {"inside, the path clockwise", Reversed(Square(0.0, 0.0, 100.0)), {50.0, 50.0}, 10.0, false},
      {"within the hole", frame, {50.0, 50.0}, 9.0, true},
      {"within the hole, reaching the frame", frame, {50.0, 50.0}, 11.0, false},
      {"a unit from the edge", Square(0.0, 0.0, 100.0), {110.0, 50.0}, 9.9995, false},
      {"beside a round pad", DiscOutline({0.0, 0.0}, 60.0), {30.0, 30.0}, 10.0, true},
      {"far out, beside a corner",
       Square(kFar, kFar, 100.0),
       {kFar + 108, kFar + 108},
       10.0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ClipperLib::IntPoint centre = ToUnits(c.centre);
    EXPECT_EQ(ApartFromDisc(c.shape, centre, c.radius * kUnitsPerMil), c.apart);
    if (c.apart) {
      const double left = AreaInSquareMils(Cut(c.shape, DiscOutline(c.centre, 2.0 * c.radius)));
      EXPECT_DOUBLE_EQ(left, AreaInSquareMils(Joined(c.shape)));
    }
  }
}

}  // namespace
}  // namespace vortaniq::image::testing
