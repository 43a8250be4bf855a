#include "rs274x/limits.h"

#include <gtest/gtest.h>

#include <string>

#include "rs274x/curves.h"
#include "rs274x/gerber_limit_error.h"
#include "rs274x/recording_sink.h"

namespace vortaniq::rs274x {
namespace {

using testing::RecordingSink;

std::string Repeated(const std::string& piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t k = 0; k < count; ++k) text += piece;
  return text;
}

// The bounds are written out here as the README gives them, not taken from limits.h, so that a
// bound moved there shows. Where a row has `at_bound`, that input reaches the bound exactly and
// is read to its end without a limit error; `input` goes one past it (or well beyond).
TEST(LimitsTest, InputBeyondABoundEndsTheReadingNamingItsLine) {
  struct Case {
    const char* label;
    std::string input;
    const char* what;
    std::string at_bound = {};
  };
  const std::string nested = Repeated("(", 70) + "1" + Repeated(")", 70);
  // An expression is read inside 63 parentheses or signs; 64 end the reading.
  constexpr std::size_t kDepth = 64;
  const auto nested_in = [](std::size_t depth) {
    return "%AMX*\n1,1," + Repeated("(", depth) + "1" + Repeated(")", depth) + ",0,0*%";
  };
  const auto signed_in = [](std::size_t depth) {
    return "%AMX*\n1,1," + Repeated("-", depth) + "1,0,0*%";
  };
  // 2047 "1+" and "11": an expression of exactly 4096 bytes.
  const std::string longest = Repeated("1+", 2047) + "11";
  const auto step_repeat = [](const char* copies) {
    return std::string("%FSLAX24Y24*%\n%SR") + copies + "I0.1J0.1*%";
  };
  const Case cases[] = {
      {"coordinate beyond 32 bits", "%FSLAX24Y24*%\nX2147483648Y0D02*", "32 bits"},
      {"coordinate of many digits", "%FSLAX24Y24*%\nX9999999999999999999Y0D02*", "digits"},
      {"decimal coordinate beyond 32 bits", "%FSLAX24Y24*%\nX300000.5Y0D02*", "32 bits"},
      {"trailing zeros padded beyond 32 bits", "%FSTAX66Y66*%\nX9Y0D02*", "32 bits"},
      {"increments beyond 32 bits", "%FSLIX26Y26*%\nX2000000000D02*X2000000000D02*", "32 bits"},
      {"coordinate beyond 10^7 mils", "%FSLAX24Y24*%\nX100000001Y0D02*", "10^7"},
      {"arc centre beyond 10^7 mils", "%FSLAX24Y24*%G75*\nX0Y0D02*G03X0Y0I2000000000J0D01*",
       "10^7"},
      {"arc radius beyond 10^7 mils",
       "%FSLAX24Y24*%G75*\nX-60000000Y0D02*G03X-60000000Y0I120000000J0D01*", "radius"},
      {"macro expression nested too deep", "%AMX*\n1,1," + nested + ",0,0*%", "nested"},
      {"parentheses 64 deep", nested_in(kDepth), "nested", nested_in(kDepth - 1)},
      {"unary signs 64 deep", signed_in(kDepth), "nested", signed_in(kDepth - 1)},
      {"macro expression too long", "%AMX*\n1,1," + Repeated("1+", 3000) + "1,0,0*%",
       "longer than"},
      {"macro expression one byte too long", "%AMX*\n1,1,1" + longest + ",0,0*%", "longer than",
       "%AMX*\n1,1," + longest + ",0,0*%"},
      {"macro variable too high", "%AMX*\n$10000=1*%", "variable", "%AMX*\n$9999=1*%"},
      // At the bound the outline is left out for want of its vertices, with a warning.
      {"outline of too many vertices", "%AMX*4,1,1000001,0,0*%\n%ADD11X*%", "vertices",
       "%AMX*4,1,1000000,0,0*%\n%ADD11X*%"},
      {"copies of a step and repeat", "%FSLAX24Y24*%\n%SRX100000Y100*%", "copies"},
      {"copies of a step and repeat one past the bound", step_repeat("X1000Y1001"), "copies",
       step_repeat("X1000Y1000")},
      {"columns of a step and repeat", step_repeat("X1000001Y1"), "copies",
       step_repeat("X1000000Y1")},
      {"rows of a step and repeat", step_repeat("X1Y1000001"), "copies", step_repeat("X1Y1000000")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (!c.at_bound.empty()) {
      RecordingSink sink;
      GerberReader reader({}, sink);
      EXPECT_NO_THROW({
        reader.Feed(c.at_bound);
        reader.Finish();
      });
    }
    RecordingSink sink;
    GerberReader reader({}, sink);
    try {
      reader.Feed(c.input);
      reader.Finish();
      ADD_FAILURE() << "no limit error";
    } catch (const GerberLimitError& error) {
      EXPECT_NE(std::string(error.what()).find(c.what), std::string::npos) << error.what();
      EXPECT_EQ(error.line(), 2);
    }
  }
}

// A region contour of a million segments is read, one of a million and one is not.
constexpr std::size_t kContourSegments = 1'000'000;

TEST(LimitsTest, ARegionContourOfTooManySegments) {
  std::string input = "%FSLAX24Y24*%G36*X0Y0D02*";
  input += Repeated("X1Y1D01*", kContourSegments + 1);
  RecordingSink sink;
  GerberReader reader({}, sink);
  try {
    reader.Feed(input);
    ADD_FAILURE() << "no limit error";
  } catch (const GerberLimitError& error) {
    EXPECT_STREQ(error.what(), "line 1: region contour of more than 1000000 segments");
  }
}

TEST(LimitsTest, ARegionContourOfExactlyTheBoundOfSegments) {
  // The last segment comes back to the start: the contour is closed as it stands.
  std::string input = "%FSLAX24Y24*%G36*X0Y0D02*";
  input += Repeated("X1Y1D01*", kContourSegments - 1) + "X0Y0D01*G37*";
  RecordingSink sink;
  GerberReader reader({}, sink);
  reader.Feed(input);
  reader.Finish();
  ASSERT_EQ(sink.regions.size(), 1u);
  EXPECT_EQ(sink.regions[0].contour.segments.size(), kContourSegments);
}

// Stops the reading at the first event a step and repeat gives, so that a block may reach the
// bound of the events of all its copies without this test waiting for them all.
struct ReplayBegun {};
struct StopAtTheFirstCopy final : RecordingSink {
  void OnApertureSelect(int /*dcode*/, bool /*via_g54*/, int /*line*/) override {
    throw ReplayBegun{};
  }
  void OnOperation(const Operation& /*operation*/) override { throw ReplayBegun{}; }
};

TEST(LimitsTest, AStepAndRepeatMayGiveExactlyTheBoundOfEvents) {
  // A million copies of a selection and 255 flashes give exactly 256 million events; one flash
  // more, on line 257 of the block, is beyond the bound.
  constexpr int kCopyEvents = 256;
  const auto block = [](int flashes) {
    return "%FSLAX24Y24*%%ADD10C,0.01*%%SRX1000Y1000I0.1J0.1*%D10*" +
           Repeated("\nX0Y0D03*", static_cast<std::size_t>(flashes)) + "%SR*%";
  };
  {
    SCOPED_TRACE("at the bound");
    StopAtTheFirstCopy sink;
    GerberReader reader({}, sink);
    EXPECT_THROW(reader.Feed(block(kCopyEvents - 1)), ReplayBegun);
  }
  {
    SCOPED_TRACE("one event past it");
    StopAtTheFirstCopy sink;
    GerberReader reader({}, sink);
    try {
      reader.Feed(block(kCopyEvents));
      ADD_FAILURE() << "no limit error";
    } catch (const GerberLimitError& error) {
      EXPECT_NE(std::string(error.what()).find("would give more than"), std::string::npos)
          << error.what();
      EXPECT_EQ(error.line(), kCopyEvents + 1);
    }
  }
}

TEST(LimitsTest, CurvesHaveAtMostTheCapOfPointsWhateverTheirSize) {
  // An obround of 10^6 mils: the 0.1 mil tolerance would need far more points than the cap.
  RecordingSink sink;
  GerberReader reader({}, sink);
  reader.Feed("%FSLAX24Y24*%%MOIN*%%ADD10O,20000X40000*%");
  reader.Finish();
  ASSERT_NE(reader.Aperture(10), nullptr);
  EXPECT_LE(reader.Aperture(10)->primitives.at(0).vertices.size(),
            static_cast<std::size_t>(2 * kMaxCurvePoints + 2));
}

// A block of the bound is read; one byte more is skipped with a warning that shows the block's
// first bytes. Both the same wherever the pieces of the input end.
TEST(LimitsTest, AnOverlongBlockIsSkippedWithAWarning) {
  for (const std::size_t length : {kMaxWordBytes, kMaxWordBytes + 1}) {
    const bool overlong = length > kMaxWordBytes;
    SCOPED_TRACE(overlong ? "one byte beyond the bound" : "at the bound");
    std::string block = "G04 ";
    for (std::size_t k = 0; block.size() < length; ++k) block += std::to_string(k % 10);
    const std::string input = block + "*X0Y0D02*";
    const std::string shown = block.substr(0, kShownBlockBytes);
    for (const std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{150},
                                  std::size_t{4096}, kMaxWordBytes - 5, kMaxWordBytes + 8}) {
      SCOPED_TRACE("input cut after " + std::to_string(cut) + " bytes");
      RecordingSink sink;
      GerberReader reader({}, sink);
      reader.Feed(std::string_view(input).substr(0, cut));
      reader.Feed(std::string_view(input).substr(cut));
      reader.Finish();
      EXPECT_EQ(sink.operations.size(), 1u);
      if (!overlong) {
        EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
        continue;
      }
      ASSERT_EQ(sink.warnings.size(), 1u) << sink.WarningList();
      EXPECT_EQ(sink.warnings[0].message, "block longer than 16 MiB; skipped");
      EXPECT_EQ(sink.warnings[0].text, shown);
    }
  }
}

}  // namespace
}  // namespace vortaniq::rs274x
