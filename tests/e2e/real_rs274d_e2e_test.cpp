// Gerber and aperture files as CAM systems wrote them, through the real binary: pairs of runs that
// must agree. Single runs of such files are case folders of tests/cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/normalised_console.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

std::string LfLines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out.append(line);
    out.push_back('\n');
  }
  return out;
}

struct Conversion {
  BinaryRun run;
  std::string script;
};

// Both conversions of a comparison run in the same directory, which the closing messages name.
Conversion Convert(const TempDir& dir, const std::string& choice, const std::string& wheel,
                   const std::string& gerber) {
  dir.Write("WHEEL.APT", wheel);
  dir.Write("BOARD.GBR", gerber);
  Conversion result{RunBinary(dir.path(), choice + "\nWHEEL.APT\nBOARD.GBR\n1\nN\n101\n"), ""};
  result.script = dir.Read("GBR-GBR.SCR");
  return result;
}

// Wheel files written on Unix machines end their lines with a LF alone: the same table, listing
// and script as their CR LF twins.
TEST(RealFilesEndToEnd, LineFeedApertureFilesReadAsTheirCrLfTwins) {
  const std::string gerber =
      CrLfLines({"D10*", "X001000Y002000D02*", "X003000Y002000D01*", "D11*", "X005000Y005000D03*",
                 "D12*", "X006000Y005000D03*", "D02M02*"});
  const struct {
    const char* name;
    const char* choice;
    std::initializer_list<std::string_view> lines;
  } systems[] = {
      {"EAGLE",
       "1",
       {"Aperture table", "", "D010 draw       0.010inch", "D011 round      0.060inch",
        "D012 rectangle  2.032mm x 1.016mm"}},
      {"Tango",
       "2",
       {"    D10  ELLIPSE   X_10  Y_10", "    D11  SQ RECT   X_60  Y_60",
        "    D12  --------  X_80  Y_40", ""}},
      {"LPKF",
       "5",
       {".3 DIGITS", "APERTURE D10 ROUND 10 10 A", "APERTURE D11 SQUARE 60 60 A",
        "APERTURE D12 - - 80 40 A"}},
  };
  for (const auto& system : systems) {
    SCOPED_TRACE(system.name);
    const TempDir dir;
    const Conversion cr_lf = Convert(dir, system.choice, CrLfLines(system.lines), gerber);
    const Conversion lf = Convert(dir, system.choice, LfLines(system.lines), gerber);
    EXPECT_EQ(cr_lf.run.exit_status, 0) << cr_lf.run.output;
    EXPECT_EQ(NormalisedConsole(lf.run.output, dir.path()),
              NormalisedConsole(cr_lf.run.output, dir.path()));
    EXPECT_EQ(lf.script, cr_lf.script);
    EXPECT_NE(lf.script.find("CH LAYER  101 ;\r\nRECT ("), std::string::npos) << lf.script;
  }
}

// A coordinate block behind a G code is drawn whether or not its line has to be split first.
TEST(RealFilesEndToEnd, GCodeBlocksDrawTheSameWhateverTheirLength) {
  const std::string wheel = CrLfLines({"D010 draw 0.010inch"});
  const TempDir dir;
  const Conversion short_lines = Convert(
      dir, "1", wheel, CrLfLines({"D10*", "G01X102748Y00928D02*", "G01X102748Y20928D01*", "M02*"}));
  const Conversion long_lines =
      Convert(dir, "1", wheel,
              CrLfLines({"D10*", "G01X0102748Y000928D02*", "G01X0102748Y020928D01*", "M02*"}));
  EXPECT_EQ(short_lines.run.exit_status, 0) << short_lines.run.output;
  EXPECT_EQ(long_lines.run.exit_status, 0) << long_lines.run.output;
  EXPECT_NE(long_lines.run.output.find("splitting lines"), std::string::npos);
  EXPECT_EQ(short_lines.script, long_lines.script);
  EXPECT_NE(short_lines.script.find("WIRE  10.0000 ( 10274.800     92.800) ( 10274.80   2092.80)"),
            std::string::npos)
      << short_lines.script;
}

}  // namespace
}  // namespace vortaniq::testing
