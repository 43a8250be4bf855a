// The pixel check over small hand-made RS-274X and drill files (tests/fixtures/pixels) at 400 dpi,
// where a pixel is 2.5 mils: each file's preview matches gerbv's picture of it; held against the
// picture of another file, it does not.
#include "pixels/pixel_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "pixels/copper_mask.h"
#include "preview/png_image.h"
#include "support/temp_dir.h"

namespace vortaniq::pixels {
namespace {

constexpr int kDpi = 400;

// A fixture by its name; a Gerber file's without its extension ".gbr".
std::string Fixture(const std::string& name) {
  const bool has_extension = name.find('.') != std::string::npos;
  return std::string(VORTANIQ_FIXTURES) + "/pixels/" + name + (has_extension ? "" : ".gbr");
}

class PixelCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = MissingProgram();
    if (missing.empty()) return;
    if (geteuid() != 0) GTEST_SKIP() << missing << " is not installed (scripts/install-deps)";
    FAIL() << missing << " is missing; scripts/install-deps installs it when run as root";
  }

  // The preview of `gerber` against gerbv's picture of `reference`.
  PixelCheckResult Check(const std::string& gerber, const std::string& reference) {
    PixelCheckOptions options;
    options.dpi = kDpi;
    options.work = dir_.path();
    options.diff = dir_.path() / "diff.png";
    return CheckPreview(Fixture(gerber), Fixture(reference), options);
  }
  [[nodiscard]] CopperMask Mask(const char* picture) const {
    std::optional<CopperMask> mask = MaskOfPng(dir_.Read(picture));
    if (!mask) ADD_FAILURE() << picture << " is no picture";
    return mask.value_or(CopperMask());
  }

  vortaniq::testing::TempDir dir_;
};

TEST_F(PixelCheck, EveryFixtureMatchesGerbvsPicture) {
  // drills.drl is a drill file: its holes and slot, as vias' drills and a wire on Milling.
  for (const char* name :
       {"round_flashes", "rect_flashes", "rect_strokes", "overlapping_areas", "traces", "region",
        "arcs", "drills.drl", "ring_flash", "rectangle_with_hole", "macro_exposure_off",
        "pour_cut_by_clear_pads", "clear_in_step_repeat", "negative_image"}) {
    SCOPED_TRACE(name);
    const PixelCheckResult result = Check(name, name);
    ASSERT_TRUE(result.checked) << result.reason;
    EXPECT_EQ(result.compared, std::int64_t{result.window.width} * result.window.height);
    EXPECT_EQ(result.differing, 0);
    // Not two empty pictures: copper covers some of the window in both.
    EXPECT_GT(result.reference_copper, result.compared / 50);
    EXPECT_GT(result.drawn_copper, result.compared / 50);
  }
}

// Where gerbv misdraws a file, the preview is held against gerbv's picture of a reference file
// that writes out exactly what the file means, in terms gerbv draws right.
TEST_F(PixelCheck, WhereGerbvMisdrawsAFileThePreviewMatchesAnExactReference) {
  const struct {
    const char* label;
    const char* gerber;
    const char* reference;
    std::int64_t least_copper_share;  // copper covers at least 1 / this of the window
  } cases[] = {
      // gerbv draws an obround's or a polygon's stroke as a round line as wide as the aperture,
      // and a stroke under %LR unturned: each stroke is held against the area it sweeps,
      // written out as regions of the exact outline (arcs for the obround).
      {"shaped strokes paint the area they sweep", "shaped_strokes", "shaped_strokes_swept", 10},
      // An arc whose end lies 9 mils off the circle about its centre (under 1% of its radius;
      // Protel's rounding to whole mils leaves its arcs a mil or two off): the script's curve
      // runs through both ends, a reading the Gerber Layer Format Specification allows (4.7.2.2,
      // valid arcs). gerbv draws it about the centre with the radius at the start and stops 9
      // mils short of its end and of the line drawn on from there; the reference is the same
      // arc with its centre on the circle through both ends.
      {"an arc whose end is off its circle runs through both ends", "arc_off_circle",
       "arc_off_circle_through_ends", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const PixelCheckResult result = Check(c.gerber, c.reference);
    ASSERT_TRUE(result.checked) << result.reason;
    EXPECT_EQ(result.compared, std::int64_t{result.window.width} * result.window.height);
    EXPECT_EQ(result.differing, 0);
    EXPECT_GT(result.drawn_copper, result.compared / c.least_copper_share);
  }
}

// Both pictures put a point of the board where the window says: around the 75 mil square
// flash of rect_flashes.gbr centred at (371.1 351.9) mils, a pixel is copper when its centre lies
// in the square. rsvg-convert's antialiased edge pixels are copper when copper covers half of
// them, the same thing for a square's edges: only centres within a tenth of a pixel of an edge
// may go either way. gerbv rounds a rectangle's centre and half sides to whole pixels: within a
// pixel of an edge.
TEST_F(PixelCheck, BothPicturesLieOnTheBoardsCoordinates) {
  const PixelCheckResult result = Check("rect_flashes", "rect_flashes");
  ASSERT_TRUE(result.checked) << result.reason;
  const PixelWindow& window = result.window;
  const double pixel = window.MilsPerPixel();
  constexpr double kX = 371.1;
  constexpr double kY = 351.9;
  constexpr double kHalfSide = 37.5;
  const struct {
    const char* picture;
    double undecided;  // mils either side of an edge
  } pictures[] = {{kPreviewPicture, 0.1 * pixel}, {kGerbvPicture, pixel}};
  for (const auto& [picture, undecided] : pictures) {
    SCOPED_TRACE(picture);
    const CopperMask mask = Mask(picture);
    ASSERT_EQ(mask.width, window.width);
    int wrong = 0;
    int copper = 0;
    for (int row = 0; row < mask.height; ++row) {
      for (int column = 0; column < mask.width; ++column) {
        const double x = window.left + (column + 0.5) * pixel;
        const double y = window.Top() - (row + 0.5) * pixel;
        const double beyond_edge = std::max(std::abs(x - kX), std::abs(y - kY)) - kHalfSide;
        // The square, the pixels around it up to four deep, and none of the other flashes.
        if (std::abs(beyond_edge) < undecided || beyond_edge > 4 * pixel) continue;
        copper += mask.At(column, row) ? 1 : 0;
        wrong += mask.At(column, row) != (beyond_edge < 0) ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(copper, 500);  // the square is there: 30 x 30 pixels
  }
}

TEST_F(PixelCheck, AFileHeldAgainstThePictureOfAnotherDiffers) {
  {
    SCOPED_TRACE("gerbv's traces are three pixels wider each side: its copper alone, in red");
    const PixelCheckResult result = Check("traces", "traces_wider");
    ASSERT_TRUE(result.checked) << result.reason;
    EXPECT_GT(result.differing, 1000);
    EXPECT_GT(result.reference_copper, result.drawn_copper);
  }
  {
    SCOPED_TRACE("gerbv's picture lacks a flash 8 pixels across: the preview's dot, in cyan");
    const PixelCheckResult result = Check("round_flashes", "round_flashes_one_missing");
    ASSERT_TRUE(result.checked) << result.reason;
    EXPECT_GE(result.differing, 30);
    EXPECT_LE(result.differing, 81);
    const preview::testing::PngImage diff(dir_.Read("diff.png"));
    ASSERT_EQ(diff.width(), result.window.width);
    const int column = static_cast<int>((101.3 - result.window.left) * kDpi / 1000.0);
    const int row = static_cast<int>((result.window.Top() - 102.7) * kDpi / 1000.0);
    const preview::testing::Rgb centre = diff.At(column, row);
    EXPECT_EQ(centre.r, 0x00);
    EXPECT_EQ(centre.g, 0xFF);
    EXPECT_EQ(centre.b, 0xFF);
  }
}

}  // namespace
}  // namespace vortaniq::pixels
