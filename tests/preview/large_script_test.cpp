// Scripts too large for one path: paths are cut into pieces that still join up, a polygon stays
// one element however long, and more widths than paths gathered at once lose nothing.
#include <gtest/gtest.h>

#include <string>

#include "preview/render.h"
#include "preview/svg_canvas.h"
#include "preview/svg_probe.h"

namespace vortaniq::preview::testing {
namespace {

constexpr int kPoints = 20000;  // about 250 KB of path data

TEST(PreviewLargeScripts, LongWireIsCutIntoJoiningPaths) {
  std::string script = "GRID MIL;\nWIRE 10 (0 0)";
  for (int i = 1; i <= kPoints; ++i) {
    script += " (" + std::to_string(i * 10 + 1000000) + " " + std::to_string(i % 2 * 777) + ")";
  }
  script += ";\n";
  const Group top = FindGroup(Render(script).svg, "layer-1");
  ASSERT_GT(top.elements.size(), 3U);
  std::size_t vertices = 0;
  double last_x = 0;
  double last_y = 0;
  for (const Element& element : top.elements) {
    EXPECT_LE(element.Attribute("d").size(), SvgCanvas::kPathSplit + 64);
    const std::vector<Subpath> paths = ParsePath(element.Attribute("d"));
    ASSERT_EQ(paths.size(), 1U);
    // Each piece starts where the piece before ended.
    if (vertices > 0) {
      EXPECT_TRUE(Near(paths[0].vertices.front().x, last_x));
      EXPECT_TRUE(Near(paths[0].vertices.front().y, last_y));
      --vertices;
    }
    vertices += paths[0].vertices.size();
    last_x = paths[0].vertices.back().x;
    last_y = paths[0].vertices.back().y;
  }
  EXPECT_EQ(vertices, static_cast<std::size_t>(kPoints + 1));
  EXPECT_DOUBLE_EQ(last_x, kPoints * 10 + 1000000);
}

TEST(PreviewLargeScripts, LongPolygonStaysOneClosedPath) {
  std::string script = "GRID MIL;\nPOLYGON 10 (0 0)";
  for (int i = 1; i <= kPoints; ++i) {
    script += " (" + std::to_string(i * 10 + 1000000) + " " + std::to_string(i % 2 * 777) + ")";
  }
  script += " (0 -1000) (0 0);\nWIRE 20 (0 0) (5 5);\n";
  const Group top = FindGroup(Render(script).svg, "layer-1");
  const std::vector<Subpath> areas = FilledSubpaths(top, "f");
  ASSERT_EQ(areas.size(), 1U);
  EXPECT_TRUE(areas[0].closed);
  EXPECT_EQ(areas[0].vertices.size(), static_cast<std::size_t>(kPoints + 2));
  EXPECT_EQ(StrokedSubpaths(top, "20").size(), 1U);
}

TEST(PreviewLargeScripts, MoreWidthsThanPathsGatheredAtOnce) {
  constexpr int kWidths = static_cast<int>(SvgCanvas::kMaxOpenPaths) * 3;
  std::string script = "GRID MIL;\n";
  for (int round = 0; round < 3; ++round) {
    for (int w = 1; w <= kWidths; ++w) {
      script += "WIRE " + std::to_string(w) + " (" + std::to_string(round * 100) + " " +
                std::to_string(w * 100) + ") (" + std::to_string(round * 100 + 50) + " " +
                std::to_string(w * 100) + ");\n";
    }
  }
  const Group top = FindGroup(Render(script).svg, "layer-1");
  for (int w = 1; w <= kWidths; ++w) {
    SCOPED_TRACE(w);
    EXPECT_EQ(StrokedSubpaths(top, std::to_string(w)).size(), 3U);
  }
}

}  // namespace
}  // namespace vortaniq::preview::testing
