#include "gerber/split_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gerber/gerber_fixture.h"
#include "support/numbered_errors.h"

namespace vortaniq {
namespace {

using testing::CrLfLines;

class SplitLinesTest : public testing::GerberTest {
 protected:
  std::string Split(const std::string& content) {
    dir.Write(state->GerberFile, content);
    SplitLines(*state, platform);
    return dir.Read(state->GerberFile);
  }
};

TEST_F(SplitLinesTest, ALineEndFollowsEveryStarAndEveryGCode) {
  struct Case {
    const char* label;
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      {"blocks on one line", "G54D10*X012345Y023456D02*X013000Y023456D01*\r\n",
       CrLfLines({"G54", "D10*", "X012345Y023456D02*", "X013000Y023456D01*"})},
      {"a G code with a star", "G70*\r\n", CrLfLines({"G70", "*"})},
      {"a comment", "G04 comment*\r\n", CrLfLines({"G04", " comment*"})},
      {"a star among the two characters of a G", "G4*\r\n", CrLfLines({"G4*"})},
      {"a G at the end of a field", "X1G\r\n", CrLfLines({"X1G"})},
      {"a G one before the end of a field", "X1G0\r\nD02*\r\n", CrLfLines({"X1G0", "D02*"})},
      {"an empty line", "D10*\r\n\r\nD11*\r\n", CrLfLines({"D10*", "D11*"})},
      {"a comma separates two fields", "X1,Y2*\r\n", CrLfLines({"X1Y2*"})},
      {"a line without a star runs on", "X1Y2\r\nD01*\r\n", CrLfLines({"X1Y2D01*"})},
      {"lines ended by LF alone", "D10*\nX1Y2D01*\nM02*\n",
       CrLfLines({"D10*", "X1Y2D01*", "M02*"})},
      {"blanks around a field", "  X1Y2D01*  \r\n", CrLfLines({"X1Y2D01*"})},
      {"nothing to split", "", ""},
      {"no star and no G", "X1Y2", "X1Y2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Split(c.input), c.output);
    EXPECT_EQ(dir.Read("~spltmp.tmp"), c.output);  // left behind
  }
}

// The copy goes through as the bytes come: a file without a line end, of any size, is split
// whole, with every G and every run of blanks where pieces of the copy meet.
TEST_F(SplitLinesTest, AFileWithoutALineEndIsSplitWhole) {
  std::string input;
  std::string output;
  for (int i = 0; i < 20000; ++i) {
    input += "X1Y2D01*G04  " + std::string(static_cast<std::size_t>(i % 7), ' ') + "x*";
    output +=
        "X1Y2D01*\r\nG04\r\n  " + std::string(static_cast<std::size_t>(i % 7), ' ') + "x*\r\n";
  }
  EXPECT_TRUE(Split(input + "   ") == output);  // not EXPECT_EQ: a failure would print it all
}

TEST_F(SplitLinesTest, SplittingItsOwnOutputAgainChangesNothing) {
  const std::string once = Split("G54D10*X012345Y023456D02*G04note*X1Y2D01*D02M02*\r\n");
  EXPECT_EQ(Split(once), once);
}

TEST_F(SplitLinesTest, ClosesTheChannelsAndTellsWhatItCopies) {
  dir.Write(state->GerberFile, "D10*\r\n");
  channels.OpenInput(1, state->GerberFile);
  OpenScript();
  SplitLines(*state, platform);
  EXPECT_FALSE(channels.IsOpen(1));
  EXPECT_FALSE(channels.IsOpen(2));
  EXPECT_FALSE(channels.IsOpen(7));
  EXPECT_EQ(console.TranscriptLines(),
            (std::vector<std::string>{"", "Copy ~spltmp.tmp zu BOARD.GBR"}));
  const std::vector<std::string> screen = console.ScreenLines();
  ASSERT_EQ(screen.size(), 2U);
  EXPECT_EQ(console.CellAt(2, 6).foreground, 14);
  EXPECT_EQ(console.CellAt(2, 17).foreground, 7);
  EXPECT_EQ(console.CellAt(2, 21).foreground, 12);
  EXPECT_EQ(console.foreground(), 7);
}

// The Gerber file is the user's own: a copy that fails must leave it whole, and the failure is
// reported by its number.
TEST_F(SplitLinesTest, AFailedCopyLeavesTheGerberFileAsItWas) {
  const std::string original = "G54D10*X1Y2D02*\r\n";
  dir.Write(state->GerberFile, original);
  files.Fail(FaultyFileSystem::Operation::kCopy, 61);
  EXPECT_ERROR(61, SplitLines(*state, platform));
  EXPECT_EQ(dir.Read(state->GerberFile), original);
}

TEST_F(SplitLinesTest, AFailedTemporaryFileDoesNotBlockTheNextSplit) {
  std::string large;
  while (large.size() < 200000) large += "G54D10*X1Y2D02*";  // more than one buffer of output
  dir.Write(state->GerberFile, large + "\r\n");
  files.Fail(FaultyFileSystem::Operation::kWrite, 61, "spltmp");
  EXPECT_ERROR(61, SplitLines(*state, platform));
  EXPECT_FALSE(channels.IsOpen(7));
  files.Heal();
  channels.Close(1);  // as the error report does
  EXPECT_EQ(Split("G54D10*X1Y2D02*\r\n"), CrLfLines({"G54", "D10*", "X1Y2D02*"}));
}

TEST_F(SplitLinesTest, AMissingGerberFileIsFileNotFound) {
  state->GerberFile = "NONE.GBR";
  EXPECT_ERROR(53, SplitLines(*state, platform));
  EXPECT_FALSE(channels.IsOpen(7));
}

// The temporary file must never be the Gerber file itself, or creating it would empty it.
TEST_F(SplitLinesTest, AGerberFileNamedLikeTheTemporaryFileIsRefusedUntouched) {
  state->GerberFile = "~SPLTMP.TMP";
  dir.Write("~spltmp.tmp", "G54D10*X1Y2D02*\r\n");
  EXPECT_ERROR(55, SplitLines(*state, platform));
  EXPECT_EQ(dir.Read("~spltmp.tmp"), "G54D10*X1Y2D02*\r\n");
}

}  // namespace
}  // namespace vortaniq
