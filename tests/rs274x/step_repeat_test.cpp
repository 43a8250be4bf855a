#include <gtest/gtest.h>

#include <string>

#include "rs274x/gerber_limit_error.h"
#include "rs274x/recording_sink.h"

namespace vortaniq::rs274x {
namespace {

using testing::ExpectPoint;
using testing::Read;
using testing::ReadFixture;

TEST(StepRepeatTest, TheBlockIsGivenOnceForEveryCopyRowByRow) {
  const auto sink = ReadFixture("step_repeat.gbr");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  // Six copies of (selection, flash, region), then the flash after the block.
  std::string expected = "AA";
  for (int k = 0; k < 6; ++k) expected += "SOR";
  EXPECT_EQ(sink.order, expected + "SOE");
  const Point shifts[] = {{0, 0}, {1000, 0}, {2000, 0}, {0, 500}, {1000, 500}, {2000, 500}};
  ASSERT_EQ(sink.operations.size(), 7u);
  ASSERT_EQ(sink.regions.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    ExpectPoint(sink.operations[k].target, shifts[k]);
    EXPECT_EQ(sink.operations[k].dcode, 10);
    ExpectPoint(sink.regions[k].contour.start, shifts[k]);
    ExpectPoint(sink.regions[k].contour.segments[1].end, {shifts[k].x, shifts[k].y + 10.0});
  }
  ExpectPoint(sink.operations[6].target, {0, 0});
  EXPECT_EQ(sink.operations[6].dcode, 11);
}

TEST(StepRepeatTest, ANewBlockOrTheEndOfTheFileClosesTheOpenOne) {
  const auto sink =
      Read("%FSLAX24Y24*%%ADD10C,0.01*%D10*%SRX2Y1I1.0J0*%X0Y0D03*%SRX1Y2I0J1.0*%X0Y0D03*M02*");
  ASSERT_EQ(sink.operations.size(), 4u);
  ExpectPoint(sink.operations[1].target, {1000, 0});
  ExpectPoint(sink.operations[3].target, {0, 1000});
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
}

// Counts below one, or not whole, are no step and repeat: the open block ends and what follows
// is given once.
TEST(StepRepeatTest, NoColumnsOrNoRowsIsWarnedAndEndsTheOpenBlockOnly) {
  for (const std::string counts : {"X0Y1", "X1Y0", "X1.5Y2"}) {
    SCOPED_TRACE(counts);
    const auto sink = Read("%FSLAX24Y24*%%ADD10C,0.01*%D10*%SRX2Y1I1.0J0*%X0Y0D03*%SR" + counts +
                           "I1.0J1.0*%X0Y0D03*M02*");
    EXPECT_TRUE(sink.Warned("unreadable step and repeat")) << sink.WarningList();
    ASSERT_EQ(sink.operations.size(), 3u);
    ExpectPoint(sink.operations[1].target, {1000, 0});
    ExpectPoint(sink.operations[2].target, {0, 0});
  }
}

TEST(StepRepeatTest, TooManyCopiesOrEventsEndTheReading) {
  struct Case {
    const char* label;
    std::string input;
  };
  std::string many_flashes = "%FSLAX24Y24*%%SRX1000Y1000I0.1J0.1*%";
  for (int k = 0; k < 300; ++k) many_flashes += "X0Y0D03*";
  const Case cases[] = {
      {"copies", "%FSLAX24Y24*%%SRX1001Y1000I0.1J0.1*%X0Y0D03*"},
      {"events of all copies", many_flashes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing::RecordingSink sink;
    GerberReader reader({}, sink);
    EXPECT_THROW(
        {
          reader.Feed(c.input);
          reader.Finish();
        },
        GerberLimitError);
  }
}

}  // namespace
}  // namespace vortaniq::rs274x
