// Scripts too large for one path: paths are cut into pieces that still join up, a polygon stays
// one element however long, and more widths or layers than paths gathered at once lose nothing.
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
  // Below the axis every vertex's SVG y ends in 9 ("779", "879"): a piece that ends on it still
  // needs the blank before the next piece's first number.
  std::string script = "GRID MIL;\nPOLYGON 10 (0 0)";
  for (int i = 1; i <= kPoints; ++i) {
    script +=
        " (" + std::to_string(i * 10 + 1000000) + " " + std::to_string(-779 - i % 2 * 100) + ")";
  }
  // The text goes to the layer's file as it comes, after the polygon's element has ended.
  script += " (0 -1000) (0 0);\nWIRE 20 (0 0) (5 5);\nTEXT 'after' (0 0);\n";
  const Group top = FindGroup(Render(script).svg, "layer-1");
  const std::vector<Subpath> areas = FilledSubpaths(top, "f");
  ASSERT_EQ(areas.size(), 1U);
  EXPECT_TRUE(areas[0].closed);
  EXPECT_EQ(areas[0].vertices.size(), static_cast<std::size_t>(kPoints + 2));
  EXPECT_EQ(StrokedSubpaths(top, "20").size(), 1U);
  ASSERT_EQ(top.elements.size(), 3U);
  EXPECT_EQ(top.elements[1].name, "text");
  EXPECT_EQ(top.elements[1].content, "after");
}

// A polygon long enough to go to the file as it comes has its element to itself: the shapes
// gathered before it get one of their own, whole.
TEST(PreviewLargeScripts, LongPolygonAfterASmallOneGetsAnElementOfItsOwn) {
  std::string script = "GRID MIL;\nPOLYGON 10 (0 0) (10 0) (10 10);\nPOLYGON 10 (0 0)";
  for (int i = 1; i <= kPoints; ++i) {
    script += " (" + std::to_string(i * 10) + " " + std::to_string(-100 - i % 2 * 100) + ")";
  }
  script += " (0 -1000);\n";
  const Group top = FindGroup(Render(script).svg, "layer-1");
  ASSERT_EQ(top.elements.size(), 2U);
  const std::vector<Subpath> small = ParsePath(top.elements[0].Attribute("d"));
  ASSERT_EQ(small.size(), 1U);
  EXPECT_TRUE(small[0].closed);
  EXPECT_EQ(small[0].vertices.size(), 3U);
  const std::vector<Subpath> long_one = ParsePath(top.elements[1].Attribute("d"));
  ASSERT_EQ(long_one.size(), 1U);
  EXPECT_TRUE(long_one[0].closed);
  EXPECT_EQ(long_one[0].vertices.size(), static_cast<std::size_t>(kPoints + 2));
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

// Each layer has a path of its own: more layers than paths gathered at once, drawn on in turn
// and then again in the other order, with some of the first visited a second time in between.
TEST(PreviewLargeScripts, MoreLayersThanPathsGatheredAtOnce) {
  constexpr int kLayers = static_cast<int>(SvgCanvas::kMaxOpenPaths) + 8;
  constexpr int kFirst = 101;
  constexpr int kRevisited = 8;
  const auto wire = [](int layer, int x) {
    const std::string y = std::to_string(layer * 100);
    return "CHANGE LAYER " + std::to_string(layer) + ";\nWIRE 10 (" + std::to_string(x) + " " + y +
           ") (" + std::to_string(x + 50) + " " + y + ");\n";
  };
  std::string script = "GRID MIL;\n";
  for (int layer = kFirst; layer < kFirst + kLayers; ++layer) {
    script += "LAYER " + std::to_string(layer) + " L" + std::to_string(layer) + ";\n";
  }
  for (int layer = kFirst; layer < kFirst + kLayers; ++layer) script += wire(layer, 0);
  for (int layer = kFirst; layer < kFirst + kRevisited; ++layer) {
    script += wire(layer, 100) + "TEXT 'again " + std::to_string(layer) + "' (0 0);\n";
  }
  for (int layer = kFirst + kLayers - 1; layer >= kFirst; --layer) script += wire(layer, 200);
  const std::string svg = Render(script).svg;

  std::vector<int> expected_layers;
  for (int layer = kFirst; layer < kFirst + kLayers; ++layer) expected_layers.push_back(layer);
  EXPECT_EQ(LayerGroups(svg), expected_layers);
  for (int layer = kFirst; layer < kFirst + kLayers; ++layer) {
    SCOPED_TRACE(layer);
    const Group group = FindGroup(svg, "layer-" + std::to_string(layer));
    std::vector<double> starts;
    for (const Subpath& path : StrokedSubpaths(group, "10")) {
      ASSERT_EQ(path.vertices.size(), 2U);
      EXPECT_DOUBLE_EQ(path.vertices[0].y, layer * 100);
      starts.push_back(path.vertices[0].x);
    }
    const bool revisited = layer < kFirst + kRevisited;
    const std::vector<double> expected =
        revisited ? std::vector<double>{0, 100, 200} : std::vector<double>{0, 200};
    EXPECT_EQ(starts, expected);
    int texts = 0;
    for (const Element& element : group.elements) {
      if (element.name != "text") continue;
      ++texts;
      EXPECT_EQ(element.content, "again " + std::to_string(layer));
    }
    EXPECT_EQ(texts, revisited ? 1 : 0);
  }
}

}  // namespace
}  // namespace vortaniq::preview::testing
