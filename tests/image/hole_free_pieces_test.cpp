// A shape with holes as pieces without holes: together exactly the shape, none with a hole.
#include "image/hole_free_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/object_outlines.h"
#include "image/shape_measures.h"
#include "image/shape_operations.h"

namespace vortaniq::image::testing {
namespace {

Shape Square(double left, double bottom, double side) {
  Path path{ToUnits({left, bottom}), ToUnits({left + side, bottom}),
            ToUnits({left + side, bottom + side}), ToUnits({left, bottom + side})};
  return {path};
}

Shape Joined3(const Shape& a, const Shape& b, const Shape& c) { return Joined(Joined(a, b), c); }

// The shape grown by two units all round.
Shape Grown(const Shape& shape) {
  ClipperLib::ClipperOffset offset;
  offset.AddPaths(Joined(shape), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  Shape grown;
  offset.Execute(grown, 2.0);
  return grown;
}

// The pieces cover the shape and nothing else, and each is one simple path without a hole
// (EAGLE fills the outline it is given).
void ExpectExactHoleFreeCover(const Shape& shape) {
  const std::vector<Path> pieces = HoleFreePieces(shape);
  Shape together;
  for (const Path& piece : pieces) {
    EXPECT_TRUE(ClipperLib::Orientation(piece));
    EXPECT_EQ(Joined(Shape{piece}).size(), 1U);
    together.push_back(piece);
  }
  // A cut across a slanting edge rounds its point to the grid: the two may differ by slivers
  // thinner than two units, never more.
  EXPECT_TRUE(Cut(shape, Grown(together)).empty());
  EXPECT_TRUE(Cut(together, Grown(shape)).empty());
  // Pieces meet along cut lines and never overlap.
  EXPECT_NEAR(AreaInSquareMils(together), AreaInSquareMils(shape), 1e-6 * AreaInSquareMils(shape));
}

TEST(HoleFreePieces, CoverTheShapeExactly) {
  Shape grid_of_holes = Square(0.0, 0.0, 1000.0);
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      grid_of_holes = Cut(grid_of_holes, DiscOutline({50.0 + 100.0 * i, 50.0 + 100.0 * j}, 60.0));
    }
  }
  const Shape frame = Cut(Square(0.0, 0.0, 100.0), Square(10.0, 10.0, 80.0));
  struct Case {
    std::string label;
    Shape shape;
    bool has_holes;  // the fixture holds what it says
  };
  const std::vector<Case> cases = {
      {"no hole", Square(0.0, 0.0, 10.0), false},
      {"a square frame", frame, true},
      {"an island in the hole", Joined(frame, Square(40.0, 40.0, 20.0)), true},
      {"holes in a column, one above the other",
       Cut(Square(0.0, 0.0, 100.0),
           Joined3(Square(10.0, 10.0, 20.0), Square(10.0, 40.0, 20.0), Square(10.0, 70.0, 20.0))),
       true},
      {"holes that touch at a corner",
       Cut(Square(0.0, 0.0, 100.0), Joined(Square(10.0, 10.0, 30.0), Square(40.0, 40.0, 30.0))),
       true},
      {"a pour with a hundred clearances", grid_of_holes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::size_t holes = 0;
    for (const Path& path : c.shape)
      if (!ClipperLib::Orientation(path)) ++holes;
    EXPECT_EQ(holes > 0, c.has_holes);
    ExpectExactHoleFreeCover(c.shape);
  }
}

// Shapes that only touch along an edge join into one; a cut along an edge leaves no sliver.
TEST(ShapeOperations, TouchingAndCollinearEdges) {
  Shape row;
  for (int k = 0; k < 5; ++k) row = Joined(row, Square(10.0 * k, 0.0, 10.0));
  ASSERT_EQ(row.size(), 1U);
  EXPECT_EQ(row.front().size(), 4U);  // collinear vertices merged
  EXPECT_DOUBLE_EQ(AreaInSquareMils(row), 500.0);
  const Shape cut = Cut(row, Square(10.0, 0.0, 10.0));
  EXPECT_EQ(cut.size(), 2U);
  EXPECT_DOUBLE_EQ(AreaInSquareMils(cut), 400.0);
}

}  // namespace
}  // namespace vortaniq::image::testing
