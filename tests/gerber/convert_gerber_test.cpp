#include "gerber/convert_gerber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gerber/gerber_fixture.h"
#include "platform/program_end.h"
#include "support/numbered_errors.h"

namespace vortaniq {
namespace {

using Lines = std::vector<std::string>;
using testing::CrLfLines;

const Lines kHeader = {"LAYER  101 PAD1;",        "Grid MIL 50 ON;",   "CHANGE SIZE  4 ;",
                       "SET WIRE_BEND 2;",        "CHANGE LAYER  1 ;", "SET FILL_LAYER  1 10;",
                       "SET FILL_LAYER  101 10;", "SET UNDO_LOG OFF;"};

// The whole script around a body; the body ends with the trailer's ";", which ends a line left
// open or stands on its own.
Lines Framed(const Lines& body) {
  Lines lines = kHeader;
  lines.insert(lines.end(), body.begin(), body.end());
  for (const char* line : {"SET UNDO_LOG ON;", "WINDOW FIT;", "CHANGE SIZE  100 ;",
                           "# 'Gerber/EAGLE-Script convertor VORTANIX.EXE ",
                           "# 'converted from BOARD.GBRto GBR-GBR.SCR"}) {
    lines.emplace_back(line);
  }
  return lines;
}

class ConvertGerberTest : public testing::GerberTest {
 protected:
  ConvertGerberTest() {
    SetAperture(10, kDraw, 0.010F, 0.010F);
    SetAperture(11, kRound, 0.060F, 0.060F);
    SetAperture(5, kRound, 0.020F, 0.020F);
    SetAperture(12, kSquare, 0.050F, 0.050F);
  }
  Lines Script() const { return testing::ScriptLines(dir.Read(state->ScriptFile)); }
  Lines Convert(std::initializer_list<std::string_view> gerber) {
    WriteGerber(gerber);
    ConvertGerber(*state, platform);
    return Script();
  }
};

TEST_F(ConvertGerberTest, WorkedExample) {
  const Lines script = Convert({"D10*", "X012345Y023456D02*", "X013000Y023456D01*", "D11*",
                                "X015000Y025000D03*", "D02M02*"});
  EXPECT_EQ(script, (Lines{"LAYER  101 PAD1;",
                           "Grid MIL 50 ON;",
                           "CHANGE SIZE  4 ;",
                           "SET WIRE_BEND 2;",
                           "CHANGE LAYER  1 ;",
                           "SET FILL_LAYER  1 10;",
                           "SET FILL_LAYER  101 10;",
                           "SET UNDO_LOG OFF;",
                           ";",
                           "CHANGE LAYER  1 ;",
                           "WIRE   10",
                           ";",
                           "CH LAYER  1 ;",
                           "WIRE  10.0000 (  1234.500   2345.600) (  1300.00   2345.60)",
                           ";",
                           "CH LAYER  101 ;",
                           "CIRCLE 0 (  1500.00   2500.00) (  1530.00   2500.00);",
                           ";",
                           "SET UNDO_LOG ON;",
                           "WINDOW FIT;",
                           "CHANGE SIZE  100 ;",
                           "# 'Gerber/EAGLE-Script convertor VORTANIX.EXE ",
                           "# 'converted from BOARD.GBRto GBR-GBR.SCR"}));
  EXPECT_EQ(dir.Read(state->ScriptFile).substr(0, 18), "LAYER  101 PAD1;\r\n");
  EXPECT_EQ(console.TranscriptLines(), (Lines{"Aperture D   0", "Aperture D  10"}));
  EXPECT_EQ(console.ScreenLines(), Lines{"Aperture D  10"});
  EXPECT_FALSE(channels.IsOpen(1));
  EXPECT_FALSE(channels.IsOpen(2));
  EXPECT_EQ(state->FahrBlende, 11);
  EXPECT_EQ(state->BlForm, kRound);
  EXPECT_EQ(state->SplitDone, 0);
}

TEST_F(ConvertGerberTest, LayerLinesOnlyAboveNinetyNine) {
  struct Case {
    std::int16_t wire;
    std::int16_t flash;
    Lines layer_lines;
  };
  const Case cases[] = {
      {1, 101, {"LAYER  101 PAD1;"}},
      {100, 101, {"LAYER  100 GBR100;", "LAYER  101 PAD100;"}},
      {255, 16, {"LAYER  255 GBR255;"}},
      {1, 16, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wire) + "/" + std::to_string(c.flash));
    state->WireLayer = c.wire;
    state->FlashLayer = c.flash;
    const Lines script = Convert({});
    ASSERT_GE(script.size(), c.layer_lines.size() + 1);
    EXPECT_EQ(Lines(script.begin(), script.begin() + static_cast<long>(c.layer_lines.size())),
              c.layer_lines);
    EXPECT_EQ(script[c.layer_lines.size()], "Grid MIL 50 ON;");
  }
}

TEST_F(ConvertGerberTest, BlocksAndWholeLines) {
  struct Case {
    const char* label;
    std::vector<std::string_view> gerber;
    Lines body;
    float labels = 0.0F;
  };
  const Case cases[] = {
      {"a lone move code ends the wire command", {"D02*"}, {";", ";"}},
      {"a lone draw code and codes below 10 write nothing", {"D01*", "D05*", "D"}, {";"}},
      {"a selection of a pad aperture", {"D11*"}, {";", ";"}},
      {"G codes other than a G54 selection, and a G without its number",
       {"G54", "G01", "G04 comment*", "G70*", "G70", "G90", "GX1000Y0D02*"},
       {";"}},
      {"fixed and M lines are skipped", {"SFA1.0B1.0*%", "M02*", "M00*", "D02*"}, {";", ";"}},
      {"D02M02* ends the data", {"D02*", "D02M02*", "D02*", "garbage"}, {";", ";"}},
      {"a line of exactly 20 characters",
       {"D10*", "X0012345Y0023456D02*"},
       {";", "CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
        "WIRE  10.0000 (  1234.500   2345.600);"}},
      {"operation codes are modal",
       {"D10*", "X010000Y010000D02*", "X010000Y020000D01*", "X012345Y023456*"},
       {";", "CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
        "WIRE  10.0000 (  1000.000   1000.000) (  1000.00   2000.00)", " (  1234.50   2345.60)",
        ";"}},
      {"negative coordinates and odd spacing",
       {"D10*", "X-1000Y 2000D02*"},
       {";", "CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
        "WIRE  10.0000 (  -100.000    200.000);"}},
      // CAM systems draw right after a pad or a selection: the wire is started at the current
      // point, the point of the block before, whatever its code. A lone "D03*" flashes there.
      {"a draw after a flash",
       {"D11*", "X1000Y0D03*", "X2000Y0D01*"},
       {";", "CH LAYER  101 ;", "CIRCLE 0 (   100.00      0.00) (   130.00      0.00);", ";",
        "CH LAYER  1 ;", "WIRE  60.0000 (   100.000      0.000) (   200.00      0.00)", ";"}},
      {"a modal draw after a G54 selection",
       {"D10*", "X1000Y0D01*", "G54D11*", "X2000Y0*"},
       {";", "CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
        "WIRE  10.0000 (     0.000      0.000) (   100.00      0.00)", ";", ";", "CH LAYER  1 ;",
        "WIRE  60.0000 (   100.000      0.000) (   200.00      0.00)", ";"}},
      {"a draw after a lone D02",
       {"D10*", "X1000Y0D02*", "D02*", "X2000Y0D01*"},
       {";", "CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
        "WIRE  10.0000 (   100.000      0.000);", ";", "CH LAYER  1 ;",
        "WIRE  10.0000 (   100.000      0.000) (   200.00      0.00)", ";"}},
      {"a draw of zero length after a flash, with its label",
       {"D11*", "X1000Y0D03*", "X1000Y0D01*"},
       {";", "CH LAYER  101 ;", "CIRCLE 0 (   100.00      0.00) (   130.00      0.00);", ";",
        "CH LAYER  1 ;", "WIRE  60.0000 (   100.000      0.000);",
        "WIRE  60.0000 (   100.00      0.00)", ";"},
       1.0F},
      {"a draw with a SQUARE aperture: no square at its start",
       {"D12*", "X1000Y0D02*", "D02*", "X2000Y0D01*"},
       {";", ";", "CH LAYER  101 ;", "RECT (    75.00    -25.00) (   125.00     25.00);",
        "Chang WIDTH  50.0000;", ";", "CH LAYER  1 ;", "WIRE  50.0000 (   100.000      0.000);",
        ";", "CH LAYER  1 ;", "WIRE  50.0000 (   100.000      0.000) (   200.00      0.00)",
        "CH LAYER  101 ;", "RECT (   175.00    -25.00) (   225.00     25.00);", "CHan LAYER  1 ;",
        ";", "WIRE  50.000", ";"}},
      {"a lone D03 flashes at the current point and keeps the modal code",
       {"D11*", "X1000Y500D02*", "D03*", "X2000Y500*"},
       {";", ";", "CH LAYER  1 ;", "WIRE  60.0000 (   100.000     50.000);", "CH LAYER  101 ;",
        "CIRCLE 0 (   100.00     50.00) (   130.00     50.00);", ";", "CH LAYER  1 ;",
        "WIRE  60.0000 (   200.000     50.000);"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state->LastX = 0.0F;
    state->LastY = 0.0F;
    state->LabelCount = 0.0F;
    std::string gerber;
    for (const std::string_view line : c.gerber) gerber.append(line).append("\r\n");
    dir.Write(state->GerberFile, gerber);
    ConvertGerber(*state, platform);
    EXPECT_EQ(Script(), Framed(c.body));
    EXPECT_EQ(state->LabelCount, c.labels);
  }
  EXPECT_EQ(console.unread_input(), 0U);
}

TEST_F(ConvertGerberTest, G54SelectsAnyApertureAndShowsTheNewNumber) {
  const Lines script = Convert({"G54D05*", "G54D10*"});
  EXPECT_EQ(script, Framed({";", ";", "CHANGE LAYER  1 ;", "WIRE   10", ";"}));
  EXPECT_EQ(state->FahrBlende, 10);
  EXPECT_EQ(state->BlForm, kDraw);
  EXPECT_EQ(console.TranscriptLines(), (Lines{"Aperture D   5", "Aperture D  10"}));
}

TEST_F(ConvertGerberTest, OnlyTheExactFormatLineSetsTheDivisor) {
  state->CoordDivisor = 1.0F;
  console.Feed("");
  const Lines script = Convert(
      {"D10*", "X100Y200D02*", "%FSLAX24Y24*%", "X100Y200D02*", "*%FSLAX44Y44*", "X100Y200D02*"});
  EXPECT_EQ(state->CoordDivisor, 10.0F);
  EXPECT_EQ(script, Framed({";", "CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
                            "WIRE  10.0000 (   100.000    200.000);", "CH LAYER  1 ;",
                            "WIRE  10.0000 (   100.000    200.000);", "CH LAYER  1 ;",
                            "WIRE  10.0000 (    10.000     20.000);"}));
}

TEST_F(ConvertGerberTest, UnknownLinesAreShownAndAcknowledged) {
  console.Feed({"a", "", "\"c\"", "d"});
  const Lines script = Convert({"%FSLAX24Y24*%", "", "*", "x1y2d01*"});
  EXPECT_EQ(script, Framed({";"}));
  EXPECT_EQ(console.TranscriptLines(),
            (Lines{"Unknown command!?", "%FSLAX24Y24*%", "? a", "Unknown command!?", "", "? ",
                   "Unknown command!?", "*", "? \"c\"", "Unknown command!?", "x1y2d01*", "? d"}));
  EXPECT_EQ(console.unread_input(), 0U);
}

TEST_F(ConvertGerberTest, MalformedBlocksFailWithTheirNumbers) {
  struct Case {
    const char* line;
    std::int16_t error;
  };
  const Case cases[] = {
      {"G54D10", 5},  // no star ends the number
      {"D501*", 9},
      {"G54D501*", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WriteGerber({"D10*", "X1Y1D02*", "X1Y1D01*", c.line});
    EXPECT_ERROR(c.error, ConvertGerber(*state, platform));
    channels.CloseAllQuietly();
  }
  // Labels recorded before a failure stay: one dot in each of the three passes.
  EXPECT_EQ(state->LabelCount, 3.0F);
}

// Real files leave out a coordinate that did not change and put G codes in front of their
// coordinates; each such file draws what its fully written twin draws.
TEST_F(ConvertGerberTest, ShortenedBlocksDrawWhatTheirFullFormDraws) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> shortened;
    std::initializer_list<std::string_view> full;
  };
  const Case cases[] = {
      {"X or Y left out",
       {"D10*", "X1000Y1000D02*", "X2000D01*", "Y3000D01*", "X1000D02*", "Y500D01*", "D11*",
        "Y700D03*", "X900D03*"},
       {"D10*", "X1000Y1000D02*", "X2000Y1000D01*", "X2000Y3000D01*", "X1000Y3000D02*",
        "X1000Y500D01*", "D11*", "X1000Y700D03*", "X900Y700D03*"}},
      {"Y first: X is 0 before the first block of the pass",
       {"D10*", "Y100D02*", "X50D01*"},
       {"D10*", "X0Y100D02*", "X50Y100D01*"}},
      {"neither D nor star: the line ends the text, the code is modal",
       {"D10*", "X10Y20D02*", "X100Y200", "X300"},
       {"D10*", "X10Y20D02*", "X100Y200D02*", "X300Y200D02*"}},
      {"coordinates behind a G code",
       {"D10*", "G01X1000Y1000D02*", "G1X2000D01*", "G03Y5D01*", "G01*", "G54D11*", "G04X1Y1D03*"},
       {"D10*", "X1000Y1000D02*", "X2000Y1000D01*", "X2000Y5D01*", "G01*", "G54D11*", "X1Y1D03*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines full = Convert(c.full);
    // The pen position and the aperture in use carry over from pass to pass; start both again.
    *state = ProgramState{};
    state->GerberFile = "BOARD.GBR";
    state->ScriptFile = "GBR-GBR.SCR";
    SetAperture(10, kDraw, 0.010F, 0.010F);
    SetAperture(11, kRound, 0.060F, 0.060F);
    EXPECT_EQ(Convert(c.shortened), full);
    *state = ProgramState{};
    state->GerberFile = "BOARD.GBR";
    state->ScriptFile = "GBR-GBR.SCR";
    SetAperture(10, kDraw, 0.010F, 0.010F);
    SetAperture(11, kRound, 0.060F, 0.060F);
  }
}

// The label of a dot behind a G code holds the block as the splitter would have left it.
TEST_F(ConvertGerberTest, ALabelBehindAGCodeHoldsTheCoordinateBlock) {
  Convert({"D10*", "G01X100Y100D02*", "G01X100Y100D01*"});
  ASSERT_EQ(state->LabelCount, 1.0F);
  EXPECT_EQ(state->LabelText[1], "X100Y100D01*");
}

TEST_F(ConvertGerberTest, AnUnknownOperationCodeEndsWithoutTrailer) {
  WriteGerber({"D10*", "X1Y2D02*", "X3Y4D04*", "X5Y6D01*"});
  try {
    ConvertGerber(*state, platform);
    ADD_FAILURE() << "D04 must end the program";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, ExitStatus::kFailure);
  }
  EXPECT_FALSE(channels.IsOpen(1));
  EXPECT_FALSE(channels.IsOpen(2));
  const Lines script = Script();
  EXPECT_EQ(Lines(script.begin() + 8, script.end()),
            (Lines{";", "CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
                   "WIRE  10.0000 (     0.100      0.200)"}));
}

// A block without a D before any block of the pass has carried one has operation code 0.
TEST_F(ConvertGerberTest, AModalBlockBeforeAnyDEndsTheProgram) {
  WriteGerber({"D10*", "X1Y2*"});
  EXPECT_THROW(ConvertGerber(*state, platform), ProgramEnd);
}

TEST_F(ConvertGerberTest, ALongLineSplitsTheFileAndTheSecondPassConvertsIt) {
  WriteGerber({"D10*", "X010000Y010000D02*", "X010000Y010000D01*", "G54D11*X015000Y025000D03*",
               "X1Y1D02*"});
  ConvertGerber(*state, platform);
  EXPECT_EQ(state->SplitDone, 1);
  EXPECT_EQ(dir.Read(state->GerberFile),
            CrLfLines({"D10*", "X010000Y010000D02*", "X010000Y010000D01*", "G54", "D11*",
                       "X015000Y025000D03*", "X1Y1D02*"}));
  // The abandoned pass: what it converted, no trailer; its dot is not kept as a label.
  EXPECT_EQ(Script(), (Lines{kHeader[0], kHeader[1], kHeader[2], kHeader[3], kHeader[4], kHeader[5],
                             kHeader[6], kHeader[7], ";", "CHANGE LAYER  1 ;", "WIRE   10", ";",
                             "CH LAYER  1 ;", "WIRE  10.0000 (  1000.000   1000.000);",
                             "WIRE  10.0000 (  1000.00   1000.00)"}));
  EXPECT_EQ(state->LabelCount, 0.0F);
  EXPECT_FALSE(channels.IsOpen(1));
  EXPECT_FALSE(channels.IsOpen(2));
  EXPECT_EQ(console.TranscriptLines(),
            (Lines{"Aperture D   0Die Zeile muss gesplittet werden / splitting lines", "",
                   "Copy ~spltmp.tmp zu BOARD.GBR"}));

  // The pen stands where the first pass left it, so the dot is a dot again.
  ConvertGerber(*state, platform);
  EXPECT_EQ(Script(),
            Framed({";", "CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
                    "WIRE  10.0000 (  1000.000   1000.000);", "WIRE  10.0000 (  1000.00   1000.00)",
                    ";", "CH LAYER  101 ;", "CIRCLE 0 (  1500.00   2500.00) (  1530.00   2500.00);",
                    ";", "CH LAYER  1 ;", "WIRE  60.0000 (     0.100      0.100);"}));
  EXPECT_EQ(state->LabelCount, 1.0F);
  EXPECT_EQ(state->LabelText[1], "X010000Y010000D01*");
  EXPECT_EQ(state->SplitDone, 1);
}

// A line the splitter cannot shorten must not cut the second pass short: it is converted.
TEST_F(ConvertGerberTest, TheSecondPassConvertsLinesTheSplitterCannotShorten) {
  console.Feed("");
  WriteGerber({"D10*X0000000012345Y0000000023456D02*", "G04 this comment is far too long*"});
  ConvertGerber(*state, platform);
  ASSERT_EQ(state->SplitDone, 1);
  ConvertGerber(*state, platform);
  EXPECT_EQ(Script(), Framed({";", "CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
                              "WIRE  10.0000 (  1234.500   2345.600);"}));
  const Lines console_lines = console.TranscriptLines();
  ASSERT_GE(console_lines.size(), 3U);
  EXPECT_EQ(Lines(console_lines.end() - 3, console_lines.end()),
            (Lines{"Aperture D   0Unknown command!?", " this comment is far too long*", "? "}));

  // A later conversion in the same run, of a file that needs splitting, is split again.
  state->GerberFile = "OTHER.GBR";
  state->ScriptFile = "GBR-OTH.SCR";
  dir.Write("OTHER.GBR", CrLfLines({"D11*X015000Y025000D03*"}));
  ConvertGerber(*state, platform);
  EXPECT_EQ(dir.Read("OTHER.GBR"), CrLfLines({"D11*", "X015000Y025000D03*"}));
  ConvertGerber(*state, platform);
  const Lines script = Script();
  ASSERT_GE(script.size(), 13U);
  EXPECT_EQ(Lines(script.begin() + 8, script.begin() + 12),
            (Lines{";", "CH LAYER  101 ;", "CIRCLE 0 (  1500.00   2500.00) (  1530.00   2500.00);",
                   ";"}));
}

// It converts such a line up to the longest text there is (32,767 characters); a longer one is
// refused rather than held whole, however long it is.
TEST_F(ConvertGerberTest, TheSecondPassRefusesALineLongerThanTheLongestText) {
  const std::string longest = "M" + std::string(32766, 'X');  // no "*" and no "G" to split at
  WriteGerber({"D10*", longest});
  ConvertGerber(*state, platform);
  ASSERT_EQ(state->SplitDone, 1);
  ConvertGerber(*state, platform);
  EXPECT_EQ(Script(), Framed({";", "CHANGE LAYER  1 ;", "WIRE   10", ";"}));

  WriteGerber({"D10*", longest + "X"});
  ConvertGerber(*state, platform);
  EXPECT_ERROR(kLineBufferOverflow, ConvertGerber(*state, platform));
}

}  // namespace
}  // namespace vortaniq
