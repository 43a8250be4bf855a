#include "excellon/limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "excellon/recording_sink.h"

namespace vortaniq::excellon {
namespace {

using testing::Read;
using testing::ReadFixture;
using testing::ReadInPieces;

const std::string kHeader = "M48\nINCH\nT1C0.03\n%\nT1\n";

// A line beyond the bound is one warning, showing its start; the next line is read.
TEST(DrillLimitsTest, AnOverlongLineIsLeftOut) {
  for (const char* end : {"\n", "\r\n", "\r", ""}) {
    SCOPED_TRACE(std::string("line end ") + (*end == 0 ? "none" : end[0] == '\r' ? "CR" : "LF"));
    const std::string long_line = "X1.0" + std::string(kMaxLineBytes, '0');
    const std::string text = kHeader + long_line + end + (*end == 0 ? "" : "X2.0\n");
    const auto sink = Read(text);
    ASSERT_EQ(sink.warnings.size(), 1u) << sink.WarningList();
    EXPECT_EQ(sink.warnings[0].line, 6);
    EXPECT_EQ(sink.warnings[0].text, long_line.substr(0, kShownLineBytes));
    EXPECT_TRUE(sink.Warned("longer than 4096 bytes"));
    ASSERT_EQ(sink.hits.size(), *end == 0 ? 0u : 1u);
    if (*end != 0) {
      EXPECT_EQ(sink.hits[0].line, 7);
    }
  }
  // A line of exactly the bound is read.
  const auto sink = Read(kHeader + "X1.0;" + std::string(kMaxLineBytes - 5, '-') + "\n");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  EXPECT_EQ(sink.hits.size(), 1u);
}

TEST(DrillLimitsTest, RepeatsAreBounded) {
  const std::string most = std::to_string(kMaxRepeatCount);
  const auto at_the_bound = Read(kHeader + "X0Y0\nR" + most + "X0.0001\n");
  EXPECT_TRUE(at_the_bound.warnings.empty()) << at_the_bound.WarningList();
  EXPECT_EQ(at_the_bound.hits.size(), static_cast<std::size_t>(kMaxRepeatCount) + 1);

  const auto beyond = Read(kHeader + "X0Y0\nR" + std::to_string(kMaxRepeatCount + 1) +
                           "X0.0001\nR999999999999999999X1\n");
  EXPECT_EQ(beyond.hits.size(), 1u);
  EXPECT_EQ(beyond.warnings.size(), 2u) << beyond.WarningList();

  // The repeats of all lines together: the line that would pass the bound is left out.
  std::string text = kHeader + "X0Y0\n";
  const std::int64_t lines = kMaxRepeatedHits / kMaxRepeatCount;
  for (std::int64_t k = 0; k <= lines; ++k) text += "R" + most + "Y0.00001\n";
  const auto all = testing::ReadInPieces(text, text.size() + 1, {});
  EXPECT_EQ(all.hits.size(), static_cast<std::size_t>(kMaxRepeatedHits) + 1);
  ASSERT_EQ(all.warnings.size(), 1u) << all.WarningList();
  EXPECT_EQ(all.warnings[0].line, 7 + static_cast<int>(lines));
}

// Coordinates, points reached by increments or repeats, diameters and digits are bounded.
TEST(DrillLimitsTest, NumbersAndPointsAreBounded) {
  struct Case {
    const char* label;
    const char* body;
    const char* message;
    std::size_t hits;
  };
  const Case cases[] = {
      {"a coordinate", "X10000.001\nX9999.999\n", "beyond 10,000,000 mils", 1},
      {"an increment", "G91\nX6000.0\nX6000.0\nX-1.0\n", "beyond 10,000,000 mils", 2},
      {"a repeat's last copy", "X0\nR3X4000.0\nR2X4000.0\n", "beyond 10,000,000 mils", 3},
      {"a zero set", "G93X9000.0\nX2000.0\nX-1.0\n", "beyond 10,000,000 mils", 1},
      {"a diameter", "T1C10000.1\nX1.0\n", "beyond 10,000,000 mils", 1},
      {"19 digits", "X1234567890123456789\nX1\n", "more than 18 digits", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(kHeader + c.body + "M30\n");
    ASSERT_EQ(sink.warnings.size(), 1u) << sink.WarningList();
    EXPECT_TRUE(sink.Warned(c.message)) << sink.WarningList();
    EXPECT_EQ(sink.hits.size(), c.hits);
  }
}

// Digits that a caller sets beyond 6 still give a point, in bounds or warned.
TEST(DrillLimitsTest, DigitsOfTheCallerBeyondSixAreRead) {
  for (const Zeros zeros : {Zeros::kLeading, Zeros::kTrailing}) {
    SCOPED_TRACE(zeros == Zeros::kLeading ? "LZ" : "TZ");
    const auto sink = Read("X123456789012345678\nY1\n", {{Units::kInch, zeros, Digits{40, 40}}});
    std::size_t beyond = 0;
    for (const auto& warning : sink.warnings) {
      if (warning.message.find("beyond") != std::string::npos) ++beyond;
    }
    EXPECT_EQ(sink.hits.size() + beyond, 2u) << sink.WarningList();
    for (const Hit& hit : sink.hits) EXPECT_LE(std::fabs(hit.at.x), kMaxCoordinate);
  }
}

// Pieces of every size give the events of the whole, CR LF split or not.
TEST(DrillLimitsTest, PiecesOfEverySizeGiveTheSameEvents) {
  const std::string text = vortaniq::testing::TempDir::ReadFile(
      std::string(VORTANIQ_EXCELLON_FIXTURES) + "/altium_npth.txt");
  const std::string whole = ReadInPieces(text, text.size(), {}).text;
  for (std::size_t piece = 1; piece <= 17; ++piece) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(ReadInPieces(text, piece, {}).text, whole);
  }
}

// Random lines of drill bytes and odd ones: the reader ends, and pieces change nothing.
TEST(DrillLimitsTest, RandomInputIsReadTheSameInPieces) {
  const std::string alphabet = "XYTGMRC0123456789.-+,;%()\r\n\n\n INCHMETRICLZTZ\x80\xba:/\x1a";
  std::mt19937 random(21);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 500; ++round) {
    std::string text = round % 2 == 0 ? "M48\nMETRIC,LZ\nT1C0.5\n%\n" : "";
    for (int k = 0; k < 300; ++k) text += alphabet[pick(random)];
    SCOPED_TRACE(text);
    const auto whole = Read(text);
    EXPECT_EQ(ReadInPieces(text, 7, {}).text, whole.text);
    EXPECT_EQ(whole.ends.size(), 1u);
  }
}

}  // namespace
}  // namespace vortaniq::excellon
