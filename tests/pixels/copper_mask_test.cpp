// The comparison's edge tolerance on small masks drawn as text ('#' copper, '.' none), and the
// difference picture decoded again.
#include "pixels/copper_mask.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "pixels/difference_png.h"
#include "preview/png_image.h"

namespace vortaniq::pixels {
namespace {

CopperMask Drawn(std::initializer_list<std::string_view> rows) {
  CopperMask mask(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
  int y = 0;
  for (std::string_view row : rows) {
    for (int x = 0; x < mask.width; ++x) {
      mask.copper[mask.Index(x, y)] = row[static_cast<std::size_t>(x)] == '#' ? 1 : 0;
    }
    ++y;
  }
  return mask;
}

// A block of 4 x 5 pixels, clear of the picture's border.
const CopperMask kBlock = Drawn({
    "..........",
    "..........",
    "...####...",
    "...####...",
    "...####...",
    "...####...",
    "...####...",
    "..........",
    "..........",
});

TEST(CompareMasks, ForgivesOnePixelAlongEdgesAndNoMore) {
  struct Case {
    const char* label;
    CopperMask reference;
    CopperMask drawn;
    std::int64_t differing;
    std::int64_t within_tolerance;
  };
  const Case cases[] = {
      {"the same picture", kBlock, kBlock, 0, 0},
      {"one edge a pixel over", kBlock,
       Drawn({"..........", "..........", "...#####..", "...#####..", "...#####..", "...#####..",
              "...#####..", "..........", ".........."}),
       0, 5},
      {"a pixel larger all round", kBlock,
       Drawn({"..........", "..######..", "..######..", "..######..", "..######..", "..######..",
              "..######..", "..######..", ".........."}),
       0, 22},
      {"moved a pixel right and a pixel down", kBlock,
       Drawn({"..........", "..........", "..........", "....####..", "....####..", "....####..",
              "....####..", "....####..", ".........."}),
       0, 16},
      // The outer column is on no edge of the reference; of the inner one only its ends are on
      // an edge of the preview's picture.
      {"one edge two pixels over", kBlock,
       Drawn({"..........", "..........", "...######.", "...######.", "...######.", "...######.",
              "...######.", "..........", ".........."}),
       8, 2},
      {"nothing drawn: every pixel of the block counts", kBlock,
       Drawn({"..........", "..........", "..........", "..........", "..........", "..........",
              "..........", "..........", ".........."}),
       20, 0},
      {"a dot drawn where there is none", kBlock,
       Drawn({"........#.", "..........", "...####...", "...####...", "...####...", "...####...",
              "...####...", "..........", ".........."}),
       1, 0},
      {"a hole of one pixel filled",
       Drawn({"..........", "..........", "...####...", "...####...", "...#.##...", "...####...",
              "...####...", "..........", ".........."}),
       kBlock, 1, 0},
      {"a line a pixel wide missing", Drawn({"......", "......", "######", "......", "......"}),
       Drawn({"......", "......", "......", "......", "......"}), 6, 0},
      {"a line a pixel thinner", Drawn({"......", "......", "######", "######", "......"}),
       Drawn({"......", "......", "######", "......", "......"}), 0, 6},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    const MaskComparison result = CompareMasks(row.reference, row.drawn);
    EXPECT_EQ(result.compared, row.reference.width * row.reference.height);
    EXPECT_EQ(result.differing, row.differing);
    EXPECT_EQ(result.within_tolerance, row.within_tolerance);
  }
}

// Differing pixels in no 2 x 2 square of differing pixels are thin: dots and lines one pixel
// wide, whichever way they run.
TEST(CompareMasks, DifferencesOnePixelWideAreThin) {
  struct Case {
    const char* label;
    CopperMask drawn;
    std::int64_t differing;
    std::int64_t thin;
  };
  const Case cases[] = {
      {"two dots and a hole",
       Drawn({"#........#", "..........", "...####...", "...####...", "...#.##...", "...####...",
              "...####...", "..........", ".........."}),
       3, 3},
      {"a line across, one pixel wide, and a diagonal",
       Drawn({"#.........", ".#........", "...####...", "...####...", "...####...", "...####...",
              "...####...", "..........", "######...."}),
       8, 8},
      {"a dot two pixels wide",
       Drawn({"##........", "##........", "...####...", "...####...", "...####...", "...####...",
              "...####...", "..........", ".........."}),
       4, 0},
      // The column two over holds squares of 2 x 2 differing pixels but for its two ends.
      {"one edge two pixels over",
       Drawn({"..........", "..........", "...######.", "...######.", "...######.", "...######.",
              "...######.", "..........", ".........."}),
       8, 2},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    const MaskComparison result = CompareMasks(kBlock, row.drawn);
    EXPECT_EQ(result.differing, row.differing);
    EXPECT_EQ(result.thin, row.thin);
  }
}

TEST(CompareMasks, PicturesOfDifferentSizesDifferEverywhere) {
  const MaskComparison result = CompareMasks(kBlock, Drawn({"....", "...."}));
  EXPECT_EQ(result.compared, 0);
  EXPECT_EQ(result.differing, 90);
}

TEST(DifferencePng, ShowsEveryKindOfPixelInItsColour) {
  const CopperMask reference = Drawn({"##....#", "##....."});
  const CopperMask drawn = Drawn({"###....", "#...#.."});
  const MaskComparison comparison = CompareMasks(reference, drawn);
  const preview::testing::PngImage picture(DifferencePng(comparison, 7, 2));
  ASSERT_EQ(picture.width(), 7);
  ASSERT_EQ(picture.height(), 2);
  struct Spot {
    const char* label;
    int x;
    int y;
    int r;
    int g;
    int b;
  };
  const Spot spots[] = {
      {"copper in both: grey", 0, 0, 0x80, 0x80, 0x80},
      {"copper in neither: black", 3, 0, 0, 0, 0},
      {"beside both pictures' edges: dark yellow", 2, 0, 0x60, 0x60, 0x00},
      {"the reference's alone: red", 6, 0, 0xFF, 0x30, 0x30},
      {"the preview's alone: cyan", 4, 1, 0x00, 0xFF, 0xFF},
  };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.label);
    const preview::testing::Rgb colour = picture.At(spot.x, spot.y);
    EXPECT_EQ(colour.r, spot.r);
    EXPECT_EQ(colour.g, spot.g);
    EXPECT_EQ(colour.b, spot.b);
  }
}

}  // namespace
}  // namespace vortaniq::pixels
