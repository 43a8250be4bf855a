// What objects dark and clear leave clear of a window: worked out tile by tile for many objects,
// the same area as one sweep over all of them, and no piece with a hole.
#include "image/layered_objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "image/hole_free_pieces.h"
#include "image/object_outlines.h"
#include "image/shape_measures.h"
#include "image/shape_operations.h"

namespace vortaniq::image::testing {
namespace {

// splitmix64, so that the objects are the same on every platform.
struct Random {
  std::uint64_t state;
  double Between(double low, double high) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return low + (high - low) * static_cast<double>(z >> 11) / 9007199254740992.0;
  }
};

TEST(LayeredObjects, TilesLeaveWhatOneSweepLeaves) {
  struct Case {
    const char* label;
    int objects;
    int clear_every;  // every so many objects one clear (0: none)
  };
  const Case cases[] = {
      {"a few dark objects, one sweep", 20, 0},
      {"many crossing dark traces", 1500, 0},
      {"dark and clear in turn", 1500, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Random random{20261226};
    LayeredObjects objects;
    // The same objects over the whole board at once, each run of one polarity joined first.
    Shape drawn;
    Shape run;
    bool run_clear = false;
    for (int k = 0; k < c.objects; ++k) {
      const rs274x::Point start{random.Between(0, 2000), random.Between(0, 1500)};
      const rs274x::Point end{start.x + random.Between(-300, 300),
                              start.y + random.Between(-300, 300)};
      const bool clear = c.clear_every > 0 && k % c.clear_every == 0;
      const Shape outline = k % 3 == 0 ? DiscOutline(start, random.Between(20, 80))
                                       : StrokeOutline(start, end, random.Between(5, 25));
      if (clear != run_clear && !run.empty()) {
        drawn = run_clear ? Cut(drawn, Joined(run)) : Joined(drawn, run);
        run.clear();
      }
      run_clear = clear;
      run.insert(run.end(), outline.begin(), outline.end());
      objects.Add(outline, clear);
    }
    drawn = run_clear ? Cut(drawn, Joined(run)) : Joined(drawn, run);
    const Box window{objects.extent().left - 5000, objects.extent().bottom - 5000,
                     objects.extent().right + 5000, objects.extent().top + 5000};
    const std::vector<Path> pieces = objects.LeftClear(window);
    const Shape exact = Cut({{{window.left, window.bottom},
                              {window.right, window.bottom},
                              {window.right, window.top},
                              {window.left, window.top}}},
                            drawn);
    const Shape tiled(pieces.begin(), pieces.end());
    for (const Path& piece : pieces) EXPECT_TRUE(ClipperLib::Orientation(piece));
    // Together the pieces cover what is left clear: they differ from it only by slivers less
    // than four units (0.004 mil) across, where a vertex on a tile's edge was rounded.
    for (const Shape& sliver : {Cut(tiled, exact), Cut(exact, tiled)}) {
      ClipperLib::ClipperOffset offset;
      offset.AddPaths(sliver, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
      Shape core;
      offset.Execute(core, -2.0);
      EXPECT_TRUE(core.empty()) << AreaInSquareMils(core) << " square mils";
    }
    EXPECT_NEAR(AreaInSquareMils(tiled), AreaInSquareMils(exact), AreaInSquareMils(exact) * 1e-6);
  }
}

}  // namespace
}  // namespace vortaniq::image::testing
