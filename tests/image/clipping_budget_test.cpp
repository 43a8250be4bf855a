// The crossings of outlines that clipping meets: counted where they are, bounded for one
// clipping and for all the clipping of a file.
#include "image/clipping_budget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "image/crossings.h"
#include "image/limits.h"
#include "image/shape_operations.h"

namespace vortaniq::image::testing {
namespace {

using ClipperLib::cInt;

// One path: `teeth` thin teeth standing on a spine, each `length` long; along y when `upright`,
// else along x. Two such combs of n teeth, one upright, cross one another 4 n^2 times.
Shape Comb(int teeth, bool upright, cInt length = 1'000'000) {
  const cInt pitch = length / teeth;
  Path path;
  for (int k = 0; k < teeth; ++k) {
    const cInt at = k * pitch;
    const cInt width = pitch / 4;
    for (const auto& [along, across] :
         {std::pair{at, cInt{0}}, {at, length}, {at + width, length}, {at + width, cInt{0}}}) {
      path.push_back(upright ? ClipperLib::IntPoint{along, across - 1}
                             : ClipperLib::IntPoint{across - 1, along});
    }
  }
  path.push_back(upright ? ClipperLib::IntPoint{length, -2} : ClipperLib::IntPoint{-2, length});
  return {path};
}

Shape Square(cInt left, cInt bottom, cInt side) {
  return {
      {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}}};
}

TEST(Crossings, CountedWhereOutlinesCross) {
  struct Case {
    const char* label;
    Shape a;
    Shape b;
    std::uint64_t least;
    std::uint64_t most;
  };
  const Case cases[] = {
      {"two squares apart", Square(0, 0, 10), Square(20, 0, 10), 0, 0},
      // Convex outlines are bounded by their edges, not counted.
      {"two overlapping squares", Square(0, 0, 10), Square(5, 5, 10), 2, 8},
      {"combs crossing", Comb(50, true), Comb(50, false), 4 * 50 * 50, 4 * 50 * 50 * 21 / 20},
      // Thousands of long parallel edges close together, none crossing.
      {"a dense comb alone", Comb(3000, false), {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::uint64_t crossings = CrossingsOf(c.a, c.b, kMaxCrossingsAtOnce);
    EXPECT_GE(crossings, c.least);
    EXPECT_LE(crossings, c.most);
  }
  EXPECT_EQ(CrossingsOf(Comb(50, true), Comb(50, false), 1000), 1001);
}

TEST(ClippingBudget, BoundsOneClippingAndAllOfAFile) {
  const std::string at_once = "the outlines to join or cut cross one another more than " +
                              std::to_string(kMaxCrossingsAtOnce) + " times at once";
  const std::string in_all = "the outlines to join or cut cross one another more than " +
                             std::to_string(kMaxCrossingsInAll) + " times in all";
  // 1.44 million crossings: refused before any clipping, with or without a budget.
  try {
    static_cast<void>(Cut(Comb(600, true), Comb(600, false)));
    ADD_FAILURE() << "not refused";
  } catch (const ClippingLimitError& error) {
    EXPECT_EQ(error.what(), at_once);
  }
  // 40,000 crossings each time: allowed on its own as often as asked, but a file's budget runs
  // out after 500 of them.
  const Shape upright = Comb(100, true);
  const Shape lying = Comb(100, false);
  for (int k = 0; k < 600; ++k) CheckClipping(upright, lying);
  const ClippingBudget budget;
  int checked = 0;
  try {
    for (; checked < 600; ++checked) CheckClipping(upright, lying);
    ADD_FAILURE() << "not refused";
  } catch (const ClippingLimitError& error) {
    EXPECT_EQ(error.what(), in_all);
  }
  EXPECT_GT(checked, 450);
  EXPECT_LT(checked, 520);
}

}  // namespace
}  // namespace vortaniq::image::testing
