#include <gtest/gtest.h>

#include <string>

#include "rs274x/recording_sink.h"

namespace vortaniq::rs274x {
namespace {

using testing::ExpectPoint;
using testing::Read;
using testing::ReadFixture;

constexpr auto kCw = Interpolation::kClockwise;
constexpr auto kCcw = Interpolation::kCounterClockwise;

struct ArcCase {
  Point start;
  Point end;
  Interpolation direction;
  Point centre;
  bool full_circle;
};

void ExpectArcs(const testing::RecordingSink& sink, const std::vector<ArcCase>& cases) {
  std::size_t k = 0;
  for (const Operation& op : sink.operations) {
    if (op.op != OpCode::kDraw) continue;
    SCOPED_TRACE("arc " + std::to_string(k) + " at line " + std::to_string(op.line));
    ASSERT_LT(k, cases.size());
    const ArcCase& c = cases[k++];
    ExpectPoint(op.start, c.start);
    ExpectPoint(op.target, c.end);
    EXPECT_EQ(op.interpolation, c.direction);
    ExpectPoint(op.centre, c.centre);
    EXPECT_EQ(op.full_circle, c.full_circle);
  }
  EXPECT_EQ(k, cases.size());
}

// The quarter arcs of radius 1000 about the origin, counter-clockwise round and back.
const std::vector<ArcCase> kQuarterArcs = {
    {{1000, 0}, {0, 1000}, kCcw, {0, 0}, false},   {{0, 1000}, {-1000, 0}, kCcw, {0, 0}, false},
    {{-1000, 0}, {0, -1000}, kCcw, {0, 0}, false}, {{0, -1000}, {1000, 0}, kCcw, {0, 0}, false},
    {{1000, 0}, {0, -1000}, kCw, {0, 0}, false},   {{0, -1000}, {-1000, 0}, kCw, {0, 0}, false},
    {{-1000, 0}, {0, 1000}, kCw, {0, 0}, false},   {{0, 1000}, {1000, 0}, kCw, {0, 0}, false},
};

TEST(ArcsTest, MultiQuadrantCentresAreStartPlusOffset) {
  const auto sink = ReadFixture("arcs_g75.gbr");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  auto cases = kQuarterArcs;
  cases.push_back({{1000, 0}, {1000, 0}, kCcw, {0, 0}, true});    // a whole circle
  cases.push_back({{1000, 0}, {0, -1000}, kCcw, {0, 0}, false});  // three quarters
  ExpectArcs(sink, cases);
}

TEST(ArcsTest, SingleQuadrantCentresAreFoundFromUnsignedOffsets) {
  const auto sink = ReadFixture("arcs_g74.gbr");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  auto cases = kQuarterArcs;
  // The same ends and offset, the other way round: another of the four centres fits.
  cases.push_back({{300, 400}, {-300, 400}, kCcw, {0, 0}, false});
  cases.push_back({{300, 400}, {-300, 400}, kCw, {0, 800}, false});
  ExpectArcs(sink, cases);
}

TEST(ArcsTest, SingleQuadrantArcBackToItsStartIsNoCircle) {
  const auto sink = Read("%FSLAX24Y24*%G74*X10000Y0D02*G03X10000Y0I10000J0D01*");
  ASSERT_EQ(sink.operations.size(), 2u);
  EXPECT_FALSE(sink.operations[1].full_circle);
}

TEST(ArcsTest, SingleQuadrantArcOfMoreThanAQuarterTurnIsWarned) {
  // The centres on the circle through both ends, (0 0) and (0 600), turn by 106 and 254
  // degrees; the one within a quarter turn, (800 0), is not on that circle.
  const auto sink =
      Read("%FSLAX24Y24*%%ADD10C,0.01*%D10*G74*X4000Y3000D02*G03X-4000Y3000I4000J3000D01*");
  ASSERT_EQ(sink.operations.size(), 2u);
  ExpectPoint(sink.operations[1].centre, {800, 0});
  ASSERT_EQ(sink.warnings.size(), 1u) << sink.WarningList();
  EXPECT_TRUE(sink.Warned("not on its circle")) << sink.WarningList();
}

TEST(ArcsTest, WithoutG74OrG75TheArcIsReadAsItFits) {
  // Signed offsets of a half circle: no single-quadrant centre fits, the offset does.
  const auto half = Read("%FSLAX24Y24*%X10000Y0D02*G03X-10000Y0I-10000J0D01*");
  ASSERT_EQ(half.operations.size(), 2u);
  ExpectPoint(half.operations[1].centre, {0, 0});
  EXPECT_TRUE(half.Warned("before any G74 or G75"));
  // Unsigned offsets of a quarter: the single-quadrant reading.
  const auto quarter = Read("%FSLAX24Y24*%X10000Y0D02*G03X0Y10000I10000J0D01*");
  ExpectPoint(quarter.operations.at(1).centre, {0, 0});
}

TEST(ArcsTest, ArcsAreModalAndLinesComeBackWithG01) {
  const auto sink = Read(
      "%FSLAX24Y24*%G75*X10000Y0D02*G03X0Y10000I-10000J0D01*X-10000Y0J-10000D01*"
      "G01X0Y0D01*");
  ASSERT_EQ(sink.operations.size(), 4u);
  EXPECT_EQ(sink.operations[2].interpolation, kCcw);
  ExpectPoint(sink.operations[2].centre, {0, 0});  // I left out is 0
  EXPECT_EQ(sink.operations[3].interpolation, Interpolation::kLinear);
}

// A move or a flash under G03 goes straight to its point and carries no centre; the mode is
// given as it stands.
TEST(ArcsTest, MovesAndFlashesInACircularModeHaveNoCentre) {
  const auto sink = Read(
      "%FSLAX24Y24*%%ADD10C,0.01*%D10*G75*X20000Y0D02*G03X10000Y10000I-10000J0D01*"
      "X5000Y5000D02*X-5000Y0D03*");
  ASSERT_EQ(sink.operations.size(), 4u);
  ExpectPoint(sink.operations[1].centre, {1000, 0});
  for (const std::size_t k : {2u, 3u}) {
    SCOPED_TRACE(k);
    const Operation& op = sink.operations[k];
    EXPECT_EQ(op.interpolation, kCcw);
    ExpectPoint(op.centre, {0, 0});
    EXPECT_FALSE(op.full_circle);
  }
  ExpectPoint(sink.operations[2].start, {1000, 1000});
  ExpectPoint(sink.operations[3].target, {-500, 0});
}

TEST(ArcsTest, ArcWhoseEndIsOffItsCircleIsWarned) {
  const auto sink = Read("%FSLAX24Y24*%G75*X10000Y0D02*G03X0Y20000I-10000J0D01*");
  EXPECT_TRUE(sink.Warned("not on its circle"));
  ExpectPoint(sink.operations.at(1).centre, {0, 0});
}

// The radii at the two ends may differ by three steps of the file's resolution or by 1% of the
// radius, whichever is more; the arcs run from (r 0) about (0 0) to (0 y).
TEST(ArcsTest, EndsOffTheCircleByUpToTheToleranceAreNotWarned) {
  const struct {
    const char* label;
    const char* input;
    bool warned;
  } cases[] = {
      {"1% of a radius of 1000 mils", "%FSLAX24Y24*%G75*X10000Y0D02*G03X0Y10100I-10000J0D01*",
       false},
      {"a step of 0.1 mil more", "%FSLAX24Y24*%G75*X10000Y0D02*G03X0Y10101I-10000J0D01*", true},
      {"3 steps of 1 mil about a radius of 100", "%FSLAX23Y23*%G75*X100Y0D02*G03X0Y103I-100J0D01*",
       false},
      {"4 steps", "%FSLAX23Y23*%G75*X100Y0D02*G03X0Y104I-100J0D01*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(c.input);
    EXPECT_EQ(sink.Warned("not on its circle"), c.warned) << sink.WarningList();
    ASSERT_EQ(sink.operations.size(), 2u);
    ExpectPoint(sink.operations[1].centre, {0, 0});
  }
}

}  // namespace
}  // namespace vortaniq::rs274x
