#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rs274x/aperture_transform.h"
#include "rs274x/recording_sink.h"

namespace vortaniq::rs274x {
namespace {

using testing::ExpectPoint;
using testing::Read;
using testing::ReadFixture;

void ExpectMatrix(const Matrix2& actual, const Matrix2& expected) {
  EXPECT_NEAR(actual.xx, expected.xx, 1e-12);
  EXPECT_NEAR(actual.xy, expected.xy, 1e-12);
  EXPECT_NEAR(actual.yx, expected.yx, 1e-12);
  EXPECT_NEAR(actual.yy, expected.yy, 1e-12);
}

TEST(TransformsTest, ImageParametersMoveEveryPointAndTurnArcsOver) {
  const auto sink = ReadFixture("image_transforms.gbr");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.operations.size(), 3u);
  // Mirrored in x, offset by (100, 200), doubled, then turned by 90 degrees (as gerbv).
  ExpectPoint(sink.operations[0].target, {-1400, -1800});
  ExpectMatrix(sink.operations[0].aperture_matrix, {0, -2, -2, 0});
  const Operation& arc = sink.operations[2];
  ExpectPoint(arc.start, {-400, -1800});
  ExpectPoint(arc.target, {-2400, 200});
  ExpectPoint(arc.centre, {-400, 200});
  EXPECT_EQ(arc.interpolation, Interpolation::kClockwise);  // the mirror turned it over
}

TEST(TransformsTest, ArcsUnderScalesThatDifferAreWarned) {
  const auto sink = Read("%FSLAX24Y24*%%SFA2B1*%G75*X10000Y0D02*G03X0Y10000I-10000J0D01*");
  EXPECT_TRUE(sink.Warned("differs along x and y")) << sink.WarningList();
  ExpectPoint(sink.operations.at(1).centre, {0, 0});
}

TEST(TransformsTest, ImageRotationTurnsCounterClockwise) {
  const struct {
    const char* rotation;
    Point point;
  } cases[] = {
      {"%IR0*%", {100, 200}},
      {"%IR90*%", {-200, 100}},
      {"%IR180*%", {-100, -200}},
      {"%IR270*%", {200, -100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    const auto sink =
        Read(std::string("%FSLAX24Y24*%%ADD10C,0.01*%D10*") + c.rotation + "X1000Y2000D03*");
    EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    ExpectPoint(sink.operations.at(0).target, c.point);
  }
}

TEST(TransformsTest, AxisSwapExchangesXAndY) {
  const auto sink = Read("%FSLAX24Y24*%%ASAYBX*%X100Y200D03*");
  ExpectPoint(sink.operations.at(0).target, {20, 10});
}

TEST(TransformsTest, ApertureTransformsAreGivenWithEveryOperation) {
  testing::RecordingSink sink;
  GerberReader reader({}, sink);  // it keeps the apertures the operations point to
  reader.Feed(testing::FixtureText("aperture_transforms.gbr"));
  reader.Finish();
  ASSERT_EQ(sink.operations.size(), 3u);
  EXPECT_TRUE(sink.operations[0].aperture_transform.IsIdentity());
  EXPECT_TRUE(sink.operations[0].aperture_matrix.IsIdentity());
  const ApertureTransform& t = sink.operations[1].aperture_transform;
  EXPECT_TRUE(t.mirror_x);
  EXPECT_FALSE(t.mirror_y);
  EXPECT_EQ(t.rotation, 90.0);
  EXPECT_EQ(t.scale, 2.0);
  ExpectMatrix(sink.operations[1].aperture_matrix, {0, -2, -2, 0});
  EXPECT_TRUE(sink.operations[2].aperture_matrix.IsIdentity());

  // The 20 x 10 mil rectangle, mirrored, turned and doubled: 20 wide and 40 high.
  const ApertureShape shape =
      TransformedAperture(*sink.operations[1].aperture, sink.operations[1].aperture_matrix);
  ASSERT_EQ(shape.primitives.size(), 1u);
  const auto& vertices = shape.primitives[0].vertices;
  ASSERT_EQ(vertices.size(), 4u);
  const auto [min_x, max_x] = std::minmax_element(vertices.begin(), vertices.end(),
                                                  [](Point a, Point b) { return a.x < b.x; });
  const auto [min_y, max_y] = std::minmax_element(vertices.begin(), vertices.end(),
                                                  [](Point a, Point b) { return a.y < b.y; });
  EXPECT_NEAR(max_x->x - min_x->x, 20.0, 1e-9);
  EXPECT_NEAR(max_y->y - min_y->y, 40.0, 1e-9);
}

TEST(TransformsTest, TransformedCirclesStayRoundUnlessTheScalesDiffer) {
  ApertureShape shape;
  shape.primitives.push_back({ShapePrimitive::Kind::kCircle, true, {10, 0}, 20.0, {}});
  const ApertureShape turned = TransformedAperture(shape, {0, -3, 3, 0});
  ASSERT_EQ(turned.primitives[0].kind, ShapePrimitive::Kind::kCircle);
  ExpectPoint(turned.primitives[0].centre, {0, 30});
  EXPECT_NEAR(turned.primitives[0].diameter, 60.0, 1e-12);

  const ApertureShape stretched = TransformedAperture(shape, {2, 0, 0, 1});
  ASSERT_EQ(stretched.primitives[0].kind, ShapePrimitive::Kind::kPolygon);
  for (const Point p : stretched.primitives[0].vertices) {
    const double ellipse = (p.x - 20) * (p.x - 20) / 400.0 + p.y * p.y / 100.0;
    EXPECT_NEAR(ellipse, 1.0, 1e-9);
  }
}

TEST(TransformsTest, PolarityIsGivenWithOperationsAndRegions) {
  const auto sink = ReadFixture("clear_polarity.gbr");
  ASSERT_EQ(sink.operations.size(), 4u);
  EXPECT_EQ(sink.operations[0].polarity, Polarity::kDark);
  EXPECT_EQ(sink.operations[1].polarity, Polarity::kClear);
  EXPECT_EQ(sink.operations[2].polarity, Polarity::kClear);
  EXPECT_EQ(sink.operations[3].polarity, Polarity::kDark);
  ASSERT_EQ(sink.regions.size(), 1u);
  EXPECT_EQ(sink.regions[0].polarity, Polarity::kClear);
}

TEST(TransformsTest, CommandsPassedOverWarnOnlyWhenDeprecatedOrUnknown) {
  struct Case {
    const char* input;
    const char* warning;  // nullptr: none
  };
  const Case cases[] = {
      {"%TF.FileFunction,Copper,L1,Top*%", nullptr},
      {"%TA.AperFunction,SMDPad*%", nullptr},
      {"%TO.N,GND*%", nullptr},
      {"%TD*%", nullptr},
      {"G04 #@! TF.Part,Single*", nullptr},
      {"%IPPOS*%", nullptr},
      {"%OFA0B0*%%SFA1B1*%%MIA0B0*%%IR0*%%ASAXBY*%", nullptr},
      {"%INboard*%", "image name"},
      {"%LNtop*%", "level name"},
      {"%IPNEG*%", nullptr},
      {"%KO*%", "not used"},
      {"%ZZ1*%", "unknown extended command"},
      {"%IR45*%", "unreadable IR"},
      {"G99*", "unknown G code"},
      {"M05*", "unknown M code"},
      {"D05*", "unknown D code"},
      {"G10*", "read as G01"},
      {"%FSQQ*%", "unreadable format"},
      {"%LPX*%", "unknown polarity"},
      {"%MOFT*%", "unknown unit"},
      {"%LMZ*%", "unknown mirroring"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const auto sink = Read(c.input);
    if (c.warning == nullptr) {
      EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    } else {
      ASSERT_EQ(sink.warnings.size(), 1u) << sink.WarningList();
      EXPECT_NE(sink.warnings[0].message.find(c.warning), std::string::npos)
          << sink.warnings[0].message;
    }
  }
}

}  // namespace
}  // namespace vortaniq::rs274x
