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

TEST(LimitsTest, InputBeyondABoundEndsTheReadingNamingItsLine) {
  struct Case {
    const char* label;
    std::string input;
    const char* what;
  };
  const std::string nested = Repeated("(", 70) + "1" + Repeated(")", 70);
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
      {"macro expression too long", "%AMX*\n1,1," + Repeated("1+", 3000) + "1,0,0*%",
       "longer than"},
      {"macro variable too high", "%AMX*\n$10000=1*%", "variable"},
      {"outline of too many vertices", "%AMX*4,1,1000001,0,0*%\n%ADD11X*%", "vertices"},
      {"copies of a step and repeat", "%FSLAX24Y24*%\n%SRX100000Y100*%", "copies"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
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

TEST(LimitsTest, ARegionContourOfTooManySegments) {
  std::string input = "%FSLAX24Y24*%G36*X0Y0D02*";
  input += Repeated("X1Y1D01*", kMaxContourSegments + 1);
  RecordingSink sink;
  GerberReader reader({}, sink);
  EXPECT_THROW(reader.Feed(input), GerberLimitError);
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

// The warning shows the block's first bytes, the same wherever the pieces of the input end.
TEST(LimitsTest, AnOverlongBlockIsSkippedWithAWarning) {
  std::string block = "G04 ";
  for (std::size_t k = 0; block.size() < kMaxWordBytes + 10; ++k) block += std::to_string(k % 10);
  const std::string input = block + "*X0Y0D02*";
  const std::string shown = block.substr(0, kShownBlockBytes);
  for (const std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{150}, std::size_t{4096},
                                kMaxWordBytes - 5, kMaxWordBytes + 8}) {
    SCOPED_TRACE("input cut after " + std::to_string(cut) + " bytes");
    RecordingSink sink;
    GerberReader reader({}, sink);
    reader.Feed(std::string_view(input).substr(0, cut));
    reader.Feed(std::string_view(input).substr(cut));
    reader.Finish();
    ASSERT_EQ(sink.warnings.size(), 1u) << sink.WarningList();
    EXPECT_EQ(sink.warnings[0].message, "block longer than 16 MiB; skipped");
    EXPECT_EQ(sink.warnings[0].text, shown);
    EXPECT_EQ(sink.operations.size(), 1u);
  }
}

}  // namespace
}  // namespace vortaniq::rs274x
