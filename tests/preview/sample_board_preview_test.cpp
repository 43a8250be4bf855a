// The sample board's scripts, as the converter wrote them, drawn.
#include <gtest/gtest.h>

#include <string>

#include "preview/render.h"
#include "preview/svg_probe.h"
#include "support/temp_dir.h"

namespace vortaniq::preview::testing {
namespace {

using vortaniq::testing::TempDir;

std::string Fixture(const char* name) {
  return TempDir::ReadFile(std::string(VORTANIQ_FIXTURES) + "/" + name);
}

TEST(PreviewSampleBoard, TracesOnLayerOneAndPadsOnLayer101) {
  const Rendered picture =
      RenderScripts({Fixture("sample_board.scr"), Fixture("sample_board_labels.scr")});
  ASSERT_TRUE(picture.ok);
  EXPECT_EQ(LayerGroups(picture.svg), (std::vector<int>{1, 51, 101}));
  EXPECT_TRUE(picture.not_drawn.empty());

  const Group top = FindGroup(picture.svg, "layer-1");
  EXPECT_EQ(top.attributes.at("color"), "#C83232");
  const std::vector<Subpath> thin = StrokedSubpaths(top, "10");
  ASSERT_EQ(thin.size(), 1U);  // the lone point at (6000 2500) draws nothing
  EXPECT_EQ(thin[0].vertices.size(), 4U);
  const std::vector<Subpath> wide = StrokedSubpaths(top, "20");
  ASSERT_EQ(wide.size(), 1U);
  EXPECT_EQ(wide[0].vertices.size(), 3U);
  EXPECT_TRUE(Near(wide[0].vertices[2].x, 3000) && Near(wide[0].vertices[2].y, 3000));

  const Group pads = FindGroup(picture.svg, "layer-101");
  const std::vector<Subpath> round = StrokedSubpaths(pads, "60");
  ASSERT_EQ(round.size(), 2U);
  EXPECT_TRUE(round[0].dot && round[1].dot);
  EXPECT_EQ(StrokedSubpaths(pads, "32").size(), 1U);
  EXPECT_EQ(FilledSubpaths(pads, "a").size(), 3U);  // two rectangles and a square
  const std::vector<Subpath> outlines = StrokedSubpaths(pads, "hairline");
  ASSERT_EQ(outlines.size(), 2U);  // the octagon and the oval
  EXPECT_EQ(outlines[0].vertices.size(), 9U);
  EXPECT_EQ(outlines[1].vertices.size(), 9U);

  const Group labels = FindGroup(picture.svg, "layer-51");
  ASSERT_EQ(labels.elements.size(), 1U);
  EXPECT_EQ(labels.elements[0].content, "X060000Y025000D01*");
  EXPECT_DOUBLE_EQ(labels.elements[0].Number("x"), 6000);
  EXPECT_DOUBLE_EQ(labels.elements[0].Number("y"), -2500);
  const std::string legend = picture.Legend();
  EXPECT_NE(legend.find(">101 PAD1<"), std::string::npos);
}

}  // namespace
}  // namespace vortaniq::preview::testing
