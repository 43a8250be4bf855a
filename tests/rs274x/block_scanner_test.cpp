#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rs274x/recording_sink.h"

namespace vortaniq::rs274x {
namespace {

using testing::ExpectPoint;
using testing::Read;
using testing::RecordingSink;

// Every event as text, to compare whole runs.
std::string Transcript(const RecordingSink& sink) {
  std::string text = sink.order + "\n";
  for (const Operation& op : sink.operations) {
    text += std::to_string(op.line) + ":" + std::to_string(static_cast<int>(op.op)) + " " +
            std::to_string(op.target.x) + "," + std::to_string(op.target.y) + "\n";
  }
  for (const auto& w : sink.warnings) text += std::to_string(w.line) + " " + w.message + "\n";
  for (const auto& s : sink.selections) text += "D" + std::to_string(s.dcode) + "\n";
  return text;
}

const char kMixedFile[] =
    "G04 blocks anywhere on a line*\r\n"
    "%FSLAX24Y24*%%MOIN*%%AMBOX*\r\n"
    "21,1,$1,$1,0,0,0*\r\n"
    "%\r\n"
    "%ADD10C,\r\n"
    "0.010*%%ADD11BOX,0.02*%\r\n"
    "D10*X0Y0D02*X100Y100D01*   \t\r\n"
    "\r\n"
    "X200\r\n"
    "Y200D01*D11*X300Y300D03*\r\n"
    "G04 unknown code next*Q5*\r\n"
    "M02*\r\n";

TEST(BlockScannerTest, BlocksAreFoundWhereverTheyStandWithTheirLines) {
  const auto sink = Read(kMixedFile);
  EXPECT_EQ(sink.order, "AASOOOSOWE");
  ASSERT_EQ(sink.definitions.size(), 2u);
  EXPECT_EQ(sink.definitions[0].line, 5);  // the definition starts on one line, ends on the next
  EXPECT_EQ(sink.definitions[1].line, 6);
  ASSERT_EQ(sink.operations.size(), 4u);
  EXPECT_EQ(sink.operations[1].line, 7);
  EXPECT_EQ(sink.operations[2].line, 9);  // "X200" LF "Y200D01*" is one block
  ExpectPoint(sink.operations[2].target, {20, 20});
  EXPECT_EQ(sink.operations[3].line, 10);
  ASSERT_EQ(sink.warnings.size(), 1u);
  EXPECT_EQ(sink.warnings[0].line, 11);
  EXPECT_EQ(sink.warnings[0].text, "Q5");
  EXPECT_EQ(sink.end_line, 12);
}

TEST(BlockScannerTest, PiecesOfAnySizeGiveTheSameEvents) {
  const std::string whole = kMixedFile;
  const std::string expected = Transcript(Read(whole));
  for (std::size_t size = 1; size <= 17; ++size) {
    SCOPED_TRACE(size);
    RecordingSink sink;
    GerberReader reader({}, sink);
    for (std::size_t pos = 0; pos < whole.size(); pos += size) {
      reader.Feed(std::string_view(whole).substr(pos, size));
    }
    reader.Finish();
    EXPECT_EQ(Transcript(sink), expected);
  }
}

TEST(BlockScannerTest, TheEndOfTheInputAndTheEndOfTheFile) {
  struct Case {
    const char* label;
    const char* input;
    EndReason reason;
    const char* warning;  // nullptr: none
  };
  const Case cases[] = {
      {"M02", "X0Y0D02*M02*", EndReason::kM02, nullptr},
      {"M00", "M00*", EndReason::kM00, nullptr},
      {"M01 then M02", "M01*\nM02*", EndReason::kM01, nullptr},
      {"nothing", "X0Y0D02*", EndReason::kEndOfInput, nullptr},
      {"a block left open", "X0Y0D02", EndReason::kEndOfInput, "not ended by"},
      {"data after M02", "M02*X0Y0D02*", EndReason::kM02, "after the end"},
      {"NUL and Ctrl-Z padding", "M02*\n\x1a", EndReason::kM02, nullptr},
      {"an open extended command", "%FSLAX24Y24*", EndReason::kEndOfInput, "not closed"},
      {"a word cut by a percent sign", "%MOIN%", EndReason::kEndOfInput, "not ended by"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(c.input);
    ASSERT_EQ(sink.ends.size(), 1u);
    EXPECT_EQ(sink.ends[0], c.reason);
    if (c.warning == nullptr) {
      EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    } else {
      EXPECT_TRUE(sink.Warned(c.warning)) << sink.WarningList();
    }
  }
  const auto padded = Read(std::string("X0Y0D02*\0\0\0", 11));
  EXPECT_TRUE(padded.warnings.empty()) << padded.WarningList();
}

TEST(BlockScannerTest, SeveralParametersInOneExtendedCommand) {
  const auto sink = Read("%FSLAX23Y23*MOMM*IPPOS*%X1000Y0D02*");
  ASSERT_EQ(sink.operations.size(), 1u);
  EXPECT_DOUBLE_EQ(sink.operations[0].target.x, 1.0 / 25.4 * 1000.0);
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
}

TEST(BlockScannerTest, APercentSignInACommentIsPartOfIt) {
  const auto sink = Read("G04 copper 100% *\nG4 50%*%FSLAX24Y24*%X100Y0D02*");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.operations.size(), 1u);
  EXPECT_DOUBLE_EQ(sink.operations[0].target.x, 10.0);
}

TEST(BlockScannerTest, WarningsShowTheBlockCutShort) {
  const auto sink = Read("Q" + std::string(500, 'q') + "*");
  ASSERT_EQ(sink.warnings.size(), 1u);
  EXPECT_EQ(sink.warnings[0].text.size(), 200u);
}

}  // namespace
}  // namespace vortaniq::rs274x
