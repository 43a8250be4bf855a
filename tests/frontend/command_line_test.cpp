// `vortaniq convert` as a user calls it: the real program over files in a temporary directory,
// its exit status, what it says on standard error and the files it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

constexpr char kBoard[] = "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*X0Y0D02*X10000Y0D01*M02*\n";

BinaryRun Convert(const TempDir& dir, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "convert");
  return RunBinary(dir.path(), "", arguments);
}

TEST(CommandLine, ArgumentsItDoesNotTakeAreUsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{}, "no Gerber file given"},
      {{"--bogus", "B.GBX"}, "unknown option --bogus"},
      {{"-q", "B.GBX"}, "unknown option -q"},
      {{"--output", "X.SCR", "A.GBX", "B.GBX"}, "--output takes one Gerber file only"},
      {{"--wire-layer", "0", "B.GBX"}, "--wire-layer takes a layer from 1 to 255, not '0'"},
      {{"--flash-layer=256", "B.GBX"}, "--flash-layer takes a layer from 1 to 255, not '256'"},
      {{"--clear-layer", "7x", "B.GBX"}, "--clear-layer takes a layer from 1 to 255, not '7x'"},
      {{"--wire-layer=256", "B.GBX"}, "--wire-layer takes a layer from 1 to 255, not '256'"},
      {{"--clear-layer", "0", "B.GBX"}, "--clear-layer takes a layer from 1 to 255, not '0'"},
      {{"--format", "24", "B.GBX"}, "--format takes I.D, digits 1 to 6 (for example 2.4)"},
      {{"--format", "2,4", "B.GBX"}, "--format takes I.D, digits 1 to 6 (for example 2.4)"},
      {{"--format", "7.4", "B.GBX"}, "--format takes I.D, digits 1 to 6 (for example 2.4)"},
      {{"--format", "2.0", "B.GBX"}, "--format takes I.D, digits 1 to 6 (for example 2.4)"},
      {{"--format", "6.7", "B.GBX"}, "--format takes I.D, digits 1 to 6 (for example 2.4)"},
      {{"--format", "0.4", "B.GBX"}, "--format takes I.D, digits 1 to 6 (for example 2.4)"},
      {{"--format", "7.1", "B.GBX"}, "--format takes I.D, digits 1 to 6 (for example 2.4)"},
      {{"--format", "6.66", "B.GBX"}, "--format takes I.D, digits 1 to 6 (for example 2.4)"},
      {{"--units", "cm", "B.GBX"}, "--units is inch or mm"},
      {{"--zeros", "none", "B.GBX"}, "--zeros is leading or trailing"},
      // A bad value is told before any file is looked at.
      {{"--format", "9.9", "--apertures", "NONE.WHL", "B.GBX"},
       "--format takes I.D, digits 1 to 6 (for example 2.4)"},
      {{"--units", "cm", "NONE.GBX"}, "--units is inch or mm"},
      {{"--system", "orcad", "B.GBX"}, "--system is one of eagle, tango, ariadne, pcad, lpkf"},
      {{"--quiet=yes", "B.GBX"}, "--quiet takes no value"},
      {{"B.GBX", "--labels"}, "--labels needs a value"},
      {{"--layer", "B.GBX"}, "--layer takes NAME-OR-PATTERN=N, N from 1 to 255, not 'B.GBX'"},
      {{"--layer", "=5", "B.GBX"}, "--layer takes NAME-OR-PATTERN=N, N from 1 to 255, not '=5'"},
      {{"--layer=*.gbx=0", "B.GBX"},
       "--layer takes NAME-OR-PATTERN=N, N from 1 to 255, not '*.gbx=0'"},
      {{"--layer", "*.gbx=256", "B.GBX"},
       "--layer takes NAME-OR-PATTERN=N, N from 1 to 255, not '*.gbx=256'"},
      {{"--list=yes", "B.GBX"}, "--list takes no value"},
      // A folder of several files is several files.
      {{"--output", "X.SCR", "."}, "--output takes one Gerber file only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    dir.Write("A.GBX", kBoard);
    dir.Write("B.GBX", kBoard);
    const BinaryRun run = Convert(dir, c.arguments);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.output, "vortaniq convert: " + std::string(c.message) + " (try --help)\n");
    EXPECT_FALSE(dir.Exists("GBR-GBX.SCR"));
  }
}

// The format options read the coordinates of an RS-274-D file; the layer options place what is
// drawn.
TEST(CommandLine, OptionsReachTheScript) {
  const struct {
    std::vector<std::string> options;
    const char* part;
  } cases[] = {
      {{}, "CIRCLE 0 (  1234.50   2345.60) (  1264.50   2345.60);"},
      {{"--format", "3.3"}, "CIRCLE 0 ( 12345.00  23456.00) ( 12375.00  23456.00);"},
      // The widest format and the narrowest: X12345 is 0.012345 inch, X1000 is 100 inches.
      {{"--format", "6.6"}, "CIRCLE 0 (    12.35     23.46) (    42.35     23.46);"},
      {{"--format", "1.1"}, "(     0.000      0.000) (100000.00      0.00)"},
      {{"--format", "2.4", "--units", "mm"},
       "CIRCLE 0 (    48.60     92.35) (    78.60     92.35);"},
      {{"--units", "inch"}, "CIRCLE 0 (  1234.50   2345.60) (  1264.50   2345.60);"},
      {{"--zeros", "trailing"}, "CIRCLE 0 ( 12345.00  23456.00) ( 12375.00  23456.00);"},
      {{"--zeros", "leading"}, "CIRCLE 0 (  1234.50   2345.60) (  1264.50   2345.60);"},
      // The extremes of what the options take.
      {{"--format", "1.6"}, "CIRCLE 0 (    12.35     23.46) (    42.35     23.46);"},
      {{"--format", "6.1"}, "CIRCLE 0 (%1234500.00 %2345600.00) (%1234530.00 %2345600.00);"},
      {{"--flash-layer", "255"}, "CH LAYER  255 ;\r\nCIRCLE"},
      {{"--wire-layer", "1"}, "CH LAYER  1 ;\r\nWIRE  10.0000 (     0.000      0.000)"},
      {{"--flash-layer", "102"}, "CH LAYER  102 ;\r\nCIRCLE"},
      {{"--flash-layer", "1"}, "CH LAYER  1 ;\r\nCIRCLE"},
      {{"--wire-layer", "255"}, "CH LAYER  255 ;\r\nWIRE  10.0000 (     0.000      0.000)"},
      {{"--wire-layer", "5"}, "CH LAYER  5 ;\r\nWIRE  10.0000 (     0.000      0.000)"},
      {{"--wire-layer=16", "--signal-names"}, "CH LAYER  16 ;\r\nWIRE  10.0000  'SS$xxx' ("},
      {{"--system", "eagle", "--quiet"}, "CH LAYER  1 ;\r\nWIRE  10.0000 (     0.000      0.000)"},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& option : c.options) label += option + " ";
    SCOPED_TRACE(label);
    TempDir dir;
    dir.Write("T.WHL", CrLfLines({"D010 draw 0.010inch", "D011 round 0.060inch"}));
    dir.Write("B.GBR", CrLfLines({"D11*", "X12345Y23456D03*", "D10*", "X0Y0D02*", "X1000Y0D01*",
                                  "D02M02*"}));
    std::vector<std::string> arguments = {"--apertures", "T.WHL"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("B.GBR");
    const BinaryRun run = Convert(dir, arguments);
    ASSERT_EQ(run.exit_status, 0) << run.output;
    const std::string script = dir.Read("GBR-GBR.SCR");
    EXPECT_NE(script.find(c.part), std::string::npos) << script;
    const bool quiet = label.find("--quiet") != std::string::npos;
    // The summary names the wire layer of a file nothing identifies.
    EXPECT_EQ(run.output.rfind("vortaniq: B.GBR -> ", 0) == 0, !quiet) << run.output;
    EXPECT_EQ(run.output.find(": 1 wire, 0 arcs, 1 flash,") != std::string::npos, !quiet)
        << run.output;
  }
}

// One file's script is named by its extension; several files' by their whole names, points as
// dashes, and a name met again gets "-2". A file that cannot be converted leaves no script and
// makes the exit status 1; the others are converted.
TEST(CommandLine, ScriptNamesAndAFileThatCannotBeConverted) {
  TempDir dir;
  dir.Write("board.top", kBoard);
  dir.Write("board.bot", kBoard);
  dir.Write("a/board.top", kBoard);
  dir.Write("bad.gbx", "%FSLAX24Y24*%X2147483648Y0D02*M02*\n");
  const BinaryRun run = Convert(dir, {"board.top", "board.bot", "a/board.top", "bad.gbx"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output,
            "vortaniq: board.top -> 1 Top: 1 wire, 0 arcs, 0 flashes, 0 regions, 0 labels, 0 "
            "warnings\n"
            "vortaniq: board.bot -> 16 Bottom: 1 wire, 0 arcs, 0 flashes, 0 regions, 0 labels, 0 "
            "warnings\n"
            "vortaniq: a/board.top -> 1 Top: 1 wire, 0 arcs, 0 flashes, 0 regions, 0 labels, 0 "
            "warnings\n"
            "vortaniq: bad.gbx: not converted: line 1: coordinate beyond 32 bits\n");
  for (const char* script : {"GBR-BOARD-TOP.SCR", "GBR-BOARD-BOT.SCR", "GBR-BOARD-TOP-2.SCR"}) {
    EXPECT_TRUE(dir.Exists(script)) << script;
  }
  EXPECT_FALSE(dir.Exists("GBR-BAD-GBX.SCR"));
  EXPECT_FALSE(dir.Exists("GBR-BAD-GBX.SCR.partial"));

  TempDir one;
  one.Write("board.top", kBoard);
  EXPECT_EQ(Convert(one, {"--quiet", "board.top"}).exit_status, 0);
  EXPECT_TRUE(one.Exists("GBR-TOP.SCR"));
}

// "-" is a file of that name, as any other argument that does not start an option: standard
// input is not read.
TEST(CommandLine, ALoneDashIsAFileNamedSo) {
  TempDir dir;
  const BinaryRun missing = RunBinary(dir.path(), kBoard, {"convert", "-"});
  EXPECT_EQ(missing.exit_status, 2);
  EXPECT_EQ(missing.output, "vortaniq: -: no such file\n");
  EXPECT_FALSE(dir.Exists("GBR-.SCR"));

  dir.Write("-", kBoard);
  const BinaryRun run = RunBinary(dir.path(), "", {"convert", "-"});
  EXPECT_EQ(run.exit_status, 0);
  // A name without a point gives a script named by an empty extension.
  EXPECT_EQ(run.output,
            "vortaniq: - -> 1 Top: 1 wire, 0 arcs, 0 flashes, 0 regions, 0 labels, 0 warnings\n");
  EXPECT_NE(
      dir.Read("GBR-.SCR").find("WIRE  10.0000 (     0.000      0.000) (  1000.00      0.00)"),
      std::string::npos)
      << dir.Read("GBR-.SCR");
}

// A file that reaches a stop of the dialogue's writers is not converted, for the cause the
// writer gives; the other files of the call are.
TEST(CommandLine, AFileThatReachesAStopOfTheWritersIsNotConvertedForItsCause) {
  TempDir dir;
  dir.Write("T.WHL", CrLfLines({"D010 draw 0.010inch", "D015 thermal 0.060inch"}));
  dir.Write("pad.gbr", CrLfLines({"D15*", "X010000Y010000D03*", "D02M02*"}));
  dir.Write("trace.gbr", CrLfLines({"D10*", "X0Y0D02*", "X1000Y0D01*", "D02M02*"}));
  const BinaryRun run = Convert(dir, {"--quiet", "--apertures", "T.WHL", "pad.gbr", "trace.gbr"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output,
            "vortaniq: pad.gbr: not converted: a THERMAL aperture of the aperture table cannot be "
            "drawn\n");
  EXPECT_FALSE(dir.Exists("GBR-PAD-GBR.SCR"));
  EXPECT_TRUE(dir.Exists("GBR-TRACE-GBR.SCR"));
}

// A script that cannot be written is named with the error's text and number.
TEST(CommandLine, AScriptThatCannotBeWrittenIsNamedWithItsError) {
  TempDir dir;
  dir.Write("board.top", kBoard);
  const BinaryRun run = Convert(dir, {"--output", "missing/X.SCR", "board.top"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output, "vortaniq: board.top: not converted: Path not Found (error 76)\n");
}

TEST(CommandLine, PreviewOfTheScriptsWritten) {
  TempDir dir;
  dir.Write("board.top", kBoard);
  const BinaryRun run = Convert(dir, {"--quiet", "--preview", "board.svg", "board.top"});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  const std::string svg = dir.Read("board.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0U) << svg;
  EXPECT_NE(svg.find("</svg>"), std::string::npos) << svg;
}

// The picture reads the scripts back by the names they were written under, DOS-style names
// included: a "\" between folder and file, a folder spelled in another case than on the disk.
TEST(CommandLine, PreviewReadsTheScriptsByTheirDosNames) {
  const struct {
    std::vector<std::string> arguments;
    const char* written;
  } cases[] = {
      {{"--labels", "sub\\TX.SCR", "--preview", "out.svg", "A.GBX"}, "sub/TX.SCR"},
      {{"--output", "SUB/a.scr", "--preview", "out.svg", "A.GBX"}, "sub/a.scr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    TempDir dir;
    dir.Write("A.GBX", kBoard);
    dir.Write("sub/KEEP", "");
    const BinaryRun run = Convert(dir, c.arguments);
    EXPECT_EQ(run.exit_status, 0) << run.output;
    EXPECT_TRUE(dir.Exists(c.written));
    EXPECT_TRUE(dir.Read("out.svg").ends_with("</svg>\n"));
  }
}

}  // namespace
}  // namespace vortaniq::testing
