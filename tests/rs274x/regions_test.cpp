#include <gtest/gtest.h>

#include "rs274x/recording_sink.h"

namespace vortaniq::rs274x {
namespace {

using testing::ExpectPoint;
using testing::Read;
using testing::ReadFixture;

TEST(RegionsTest, EveryContourArrivesOnItsOwnWithItsArcs) {
  const auto sink = ReadFixture("region_arcs.gbr");
  EXPECT_TRUE(sink.operations.empty());
  ASSERT_EQ(sink.regions.size(), 3u);

  const Contour& d_shape = sink.regions[0].contour;
  EXPECT_EQ(sink.regions[0].polarity, Polarity::kDark);
  ExpectPoint(d_shape.start, {0, 0});
  EXPECT_EQ(d_shape.line, 7);
  ASSERT_EQ(d_shape.segments.size(), 4u);
  ExpectPoint(d_shape.segments[0].end, {1000, 0});
  EXPECT_EQ(d_shape.segments[0].interpolation, Interpolation::kLinear);
  ExpectPoint(d_shape.segments[1].end, {1000, 1000});
  EXPECT_EQ(d_shape.segments[1].interpolation, Interpolation::kCounterClockwise);
  ExpectPoint(d_shape.segments[1].centre, {1000, 500});
  EXPECT_EQ(d_shape.segments[2].interpolation, Interpolation::kLinear);
  ExpectPoint(d_shape.segments[3].end, {0, 0});

  const Contour& circle = sink.regions[1].contour;
  ExpectPoint(circle.start, {2000, 0});
  ASSERT_EQ(circle.segments.size(), 1u);
  EXPECT_TRUE(circle.segments[0].full_circle);
  EXPECT_EQ(circle.segments[0].interpolation, Interpolation::kClockwise);
  ExpectPoint(circle.segments[0].centre, {2500, 0});

  // The open contour is closed by a line, with a warning.
  const Contour& open = sink.regions[2].contour;
  EXPECT_EQ(sink.regions[2].polarity, Polarity::kClear);
  ASSERT_EQ(open.segments.size(), 3u);
  ExpectPoint(open.segments[2].end, {0, 0});
  EXPECT_EQ(open.segments[2].interpolation, Interpolation::kLinear);
  ASSERT_EQ(sink.warnings.size(), 1u);
  EXPECT_NE(sink.warnings[0].message.find("not closed"), std::string::npos);
}

TEST(RegionsTest, FlashesInARegionAndRegionsLeftOpenAreWarned) {
  const auto sink = Read("%FSLAX24Y24*%G36*X0Y0D02*X100Y0D01*X200Y0D03*X0Y100D01*X0Y0D01*M02*");
  ASSERT_EQ(sink.regions.size(), 1u);
  EXPECT_EQ(sink.regions[0].contour.segments.size(), 3u);
  EXPECT_TRUE(sink.Warned("D03 inside a region"));
  EXPECT_TRUE(sink.Warned("region not closed by G37"));
  EXPECT_EQ(sink.order.back(), 'E');
}

TEST(RegionsTest, DrawsOutsideTheRegionAreOperationsAgain) {
  const auto sink = Read(
      "%FSLAX24Y24*%%ADD10C,0.01*%D10*G36*X0Y0D02*X100Y0D01*X0Y100D01*"
      "X0Y0D01*G37*X500Y500D01*G37*");
  EXPECT_EQ(sink.regions.size(), 1u);
  ASSERT_EQ(sink.operations.size(), 1u);
  ExpectPoint(sink.operations[0].start, {0, 0});
  ExpectPoint(sink.operations[0].target, {50, 50});
  EXPECT_TRUE(sink.Warned("G37 outside a region"));
}

}  // namespace
}  // namespace vortaniq::rs274x
