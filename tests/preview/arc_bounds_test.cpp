// The box of an arc: its ends, and the points at 0, 90, 180 and 270 degrees that it passes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "preview/geometry.h"

namespace vortaniq::preview {
namespace {

constexpr Point kCentre{1000, 500};
constexpr double kRadius = 100;
constexpr double kHalfRoot = 70.7107;  // 100 times the sine of 45 degrees

Point At(double degrees) {
  const double angle = degrees * std::numbers::pi / 180.0;
  return {kCentre.x + kRadius * std::cos(angle), kCentre.y + kRadius * std::sin(angle)};
}

TEST(ArcBounds, TheQuartersInsideTheSweepAndNoOthers) {
  const struct {
    const char* label;
    double start;  // degrees
    double curve;  // degrees, positive counterclockwise
    Box box;       // about the centre
  } cases[] = {
      {"starts on a quarter", 0, 60, {50, 0, 100, 86.6025}},
      {"ends on a quarter", 30, 60, {0, 50, 86.6025, 100}},
      {"from one quarter to the next", 0, 90, {0, 0, 100, 100}},
      {"crosses a quarter", 45, 90, {-kHalfRoot, kHalfRoot, kHalfRoot, 100}},
      {"stops a degree before a quarter", 45, 44, {1.7452, kHalfRoot, kHalfRoot, 99.9848}},
      {"starts a degree after a quarter", 91, 44, {-kHalfRoot, kHalfRoot, -1.7452, 99.9848}},
      {"clockwise, stops a degree before a quarter", 89, -88, {1.7452, 1.7452, 99.9848, 99.9848}},
      {"crosses 0 degrees", -45, 90, {kHalfRoot, -kHalfRoot, 100, kHalfRoot}},
      {"clockwise across 180 degrees", -135, -90, {-100, -kHalfRoot, -kHalfRoot, kHalfRoot}},
      {"clockwise onto a quarter", 135, -45, {-kHalfRoot, kHalfRoot, 0, 100}},
      {"three quarters", 0, 270, {-100, -100, 100, 100}},
      {"three quarters, clockwise from below", -90, -270, {-100, -100, 100, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<ArcSegment> arc = ArcFromCurve(At(c.start), At(c.start + c.curve), c.curve);
    ASSERT_TRUE(arc.has_value());
    const Box box = ArcBounds(*arc);
    EXPECT_FALSE(box.empty);
    EXPECT_NEAR(box.min_x - kCentre.x, c.box.min_x, 1e-3);
    EXPECT_NEAR(box.min_y - kCentre.y, c.box.min_y, 1e-3);
    EXPECT_NEAR(box.max_x - kCentre.x, c.box.max_x, 1e-3);
    EXPECT_NEAR(box.max_y - kCentre.y, c.box.max_y, 1e-3);
  }
}

}  // namespace
}  // namespace vortaniq::preview
