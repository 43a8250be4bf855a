#include "gerber/split_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gerber/gerber_fixture.h"
#include "support/numbered_errors.h"
#include "text/file_reading.h"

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

// The splitting done on whole fields, each read by ReadField: the rule the splitter, which
// walks the fields piece by piece, must keep.
std::string SplitWholeFields(InputChannel& gerber) {
  std::string out;
  while (!gerber.AtEnd()) {
    const std::string field = ReadField(gerber);
    for (std::size_t i = 0; i < field.size(); ++i) {
      out.push_back(field[i]);
      if (field[i] == '*') {
        out.append("\r\n");
      } else if (field[i] == 'G') {
        const std::string code = field.substr(i + 1, 2);
        out.append(code).append("\r\n");
        i += code.size();
      }
    }
  }
  return out;
}

// Files of several buffers of fields with quotes, blanks, commas and line ends anywhere, and a G
// or blanks where the channel's buffer (64 KiB) ends, so that its characters, or the blanks'
// end, are in the next piece of the field.
TEST_F(SplitLinesTest, AgreesWithSplittingWholeFields) {
  std::vector<std::string> contents;
  std::mt19937 random(20261225);
  const std::string alphabet = std::string("XY0123D*G,\" \t\r\n\0", 16);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> kind(0, 9);
  for (int i = 0; i < 4; ++i) {
    std::string bytes(150000, ' ');
    for (char& c : bytes) c = kind(random) < 3 ? 'X' : alphabet[pick(random)];
    contents.push_back(bytes);
  }
  constexpr std::size_t kBuffer = 65536;
  for (std::size_t before = kBuffer - 3; before <= kBuffer; ++before) {
    contents.push_back(std::string(before, 'X') + "G12*Y1*\r\n");
    contents.push_back(std::string(before - 4, 'X') + "       Y1*\r\n");
    contents.push_back(std::string(before - 4, 'X') + "       ,Y1*\r\n");
    contents.push_back(std::string(before - 4, 'X') + "G   \r\nY1*\r\n");
  }
  for (const std::string& content : contents) {
    SCOPED_TRACE(::testing::PrintToString(content.substr(0, 40)) + ", " +
                 std::to_string(content.size()) + " bytes");
    dir.Write(state->GerberFile, content);
    channels.OpenInput(1, state->GerberFile);
    const std::string expected = SplitWholeFields(channels.Input(1));
    channels.Close(1);
    SplitLines(*state, platform);
    EXPECT_TRUE(dir.Read(state->GerberFile) == expected);  // not EXPECT_EQ: it would print it all
  }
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
