// The search for the clear objects after a dark one whose boxes meet its own: through the grid,
// the objects too wide for it, and the whole list for a dark object wider than the grid allows.
#include "image/clear_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/object_outlines.h"

namespace vortaniq::image::testing {
namespace {

Shape Square(double left, double bottom, double side) {
  return {{ToUnits({left, bottom}), ToUnits({left + side, bottom}),
           ToUnits({left + side, bottom + side}), ToUnits({left, bottom + side})}};
}

TEST(ClearObjects, LaterCutsOfADarkObject) {
  // Places 1 to 10000: a hundred by a hundred pads 10 mils square, 100 mils apart; place
  // 20000: one wide square over all of them but the first column.
  ClearObjects clear;
  for (int i = 0; i < 100; ++i) {
    for (int j = 0; j < 100; ++j) {
      clear.Add(static_cast<std::size_t>(1 + 100 * i + j), Square(100.0 * i, 100.0 * j, 10.0), 1);
    }
  }
  clear.Add(20000, Square(50.0, 0.0, 10000.0), 1);
  clear.Index();
  struct Case {
    std::string label;
    std::size_t place;
    Shape dark;
    std::size_t cuts;  // paths of the clear objects found
    bool boxes_meet;   // a later clear object's box overlaps the dark one's
  };
  const std::vector<Case> cases = {
      {"a pad in the first column", 0, DiscOutline({5.0, 5.0}, 4.0), 1, true},
      {"a pad under the wide square too", 0, DiscOutline({505.0, 505.0}, 4.0), 2, true},
      {"after its pad, only the wide square", 5100, DiscOutline({505.0, 505.0}, 4.0), 1, true},
      {"between the pads, and before the wide square", 0, DiscOutline({30.0, 30.0}, 4.0), 0, false},
      {"a box that only touches a pad", 0, Square(10.0, 0.0, 5.0), 0, false},
      {"a pour over all of them", 0, Square(-50.0, -50.0, 10100.0), 10001, true},
      {"a pour after all of them", 20000, Square(-50.0, -50.0, 10100.0), 0, false},
      {"far away", 0, DiscOutline({-5000.0, 5.0}, 4.0), 0, false},
      {"round, beside a pad's corner", 0, DiscOutline({11.0, 11.0}, 2.4), 0, true},
      {"round, over a pad's corner", 0, DiscOutline({11.0, 11.0}, 3.2), 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(clear.LaterCutsOf(c.place, c.dark, 1).size(), c.cuts);
    EXPECT_EQ(clear.AnyLaterWithin(c.place, BoxOf(c.dark)), c.boxes_meet);
  }
}

}  // namespace
}  // namespace vortaniq::image::testing

namespace vortaniq::image::testing {
namespace {

TEST(ClearObjects, AnyLaterNearAnObjectsReach) {
  // Place 1: a round pad 60 mils across at the origin. Each object's box meets the pad's.
  ClearObjects clear;
  clear.Add(1, DiscOutline({0.0, 0.0}, 60.0), 1);
  clear.Index();
  struct Case {
    std::string label;
    std::size_t place;
    rs274x::Point start;
    rs274x::Point end;
    double reach;  // mils
    bool near;
  };
  const std::vector<Case> cases = {
      {"a thin draw past the pad's box corner", 0, {20.0, 60.0}, {60.0, 20.0}, 5.0, false},
      {"a wide draw over the pad", 0, {20.0, 60.0}, {60.0, 20.0}, 30.0, true},
      {"a small flash beside the pad", 0, {28.0, 28.0}, {28.0, 28.0}, 5.0, false},
      {"a large flash over the pad", 0, {28.0, 28.0}, {28.0, 28.0}, 15.0, true},
      {"a large flash after the pad", 1, {28.0, 28.0}, {28.0, 28.0}, 15.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Box box = Around(BoxAbout(c.start, c.reach), BoxAbout(c.end, c.reach));
    EXPECT_EQ(clear.AnyLaterWithin(c.place, box), c.place == 0);
    EXPECT_EQ(clear.AnyLaterNear(c.place, box, c.start, c.end, c.reach), c.near);
  }
}

}  // namespace
}  // namespace vortaniq::image::testing
