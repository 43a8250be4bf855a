// `vortaniq convert` of Excellon drill files through the real program: holes, vias and milled
// slots, over files in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

BinaryRun Convert(const TempDir& dir, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"convert"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunBinary(dir.path(), "", command);
}

// Two tools; two holes of one (the first without a point: TZ, 2.4 digits), one of the other,
// and a G85 slot.
constexpr char kDrill[] =
    "M48\n"
    "INCH,TZ\n"
    "T1C0.0315\n"
    "T2C0.040\n"
    "%\n"
    "T1\n"
    "X1000Y20000\n"
    "X1.5Y0.25\n"
    "T2\n"
    "X2.0Y2.0\n"
    "X0.5Y0.5G85X0.5Y1.0\n"
    "M30\n";

constexpr char kScriptEnd[] =
    ";\r\n"
    "SET UNDO_LOG ON;\r\n"
    "WINDOW FIT;\r\n"
    "CHANGE SIZE  100 ;\r\n"
    "# 'Gerber/EAGLE-Script convertor VORTANIX.EXE \r\n"
    "# 'converted from B.DRLto GBR-DRL.SCR\r\n";

// The whole script: plated holes (44 Drills) as vias with their drill and the ring the editor's
// default design rules give (8 mils for a drill of 31.5 and 40 mils, a quarter of the drill up to
// 20), non-plated ones (45 Holes) as holes of the tool's diameter; slots on 46 Milling either way.
TEST(DrillConversion, HitsBecomeViasOrHolesAndSlotsWiresOnMilling) {
  const struct {
    const char* label;
    std::vector<std::string> options;
    std::string script;
    const char* summary;
  } cases[] = {
      {"plated",
       {},
       "Grid MIL 50 ON;\r\n"
       "SET UNDO_LOG OFF;\r\n"
       "CHANGE DRILL  31.5000;\r\n"
       "VIA  47.5000 ROUND (   100.00   2000.00);\r\n"
       "VIA  47.5000 ROUND (  1500.00    250.00);\r\n"
       "CHANGE DRILL  40.0000;\r\n"
       "VIA  60.0000 ROUND (  2000.00   2000.00);\r\n"
       "CHANGE LAYER  46 ;\r\n"
       "WIRE  40.0000 (   500.00    500.00) (   500.00   1000.00);\r\n",
       "44 Drills: 0 holes, 3 vias, 1 slot, 0 warnings"},
      {"non-plated",
       {"--layer", "B.DRL=45"},
       "Grid MIL 50 ON;\r\n"
       "SET UNDO_LOG OFF;\r\n"
       "HOLE  31.5000 (   100.00   2000.00);\r\n"
       "HOLE  31.5000 (  1500.00    250.00);\r\n"
       "HOLE  40.0000 (  2000.00   2000.00);\r\n"
       "CHANGE LAYER  46 ;\r\n"
       "WIRE  40.0000 (   500.00    500.00) (   500.00   1000.00);\r\n",
       "45 Holes: 3 holes, 0 vias, 1 slot, 0 warnings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.Write("B.DRL", kDrill);
    std::vector<std::string> arguments = c.options;
    arguments.emplace_back("B.DRL");
    const BinaryRun run = Convert(dir, arguments);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, "vortaniq: B.DRL -> " + std::string(c.summary) + "\n");
    EXPECT_EQ(dir.Read("GBR-DRL.SCR"), c.script + kScriptEnd);
  }
}

// The ring is a quarter of the drill, at least 8 and at most 20 mils; the via is never wider
// than the editor makes one (516.02 mils). A tool wider than the editor drills is left out
// with one warning, however many holes it drills.
TEST(DrillConversion, ViaDiametersAndToolsTooWideForTheEditor) {
  const struct {
    const char* tool;  // inches
    const char* written;
  } cases[] = {
      {"0.010", "CHANGE DRILL  10.0000;\r\nVIA  26.0000 ROUND"},
      {"0.064", "CHANGE DRILL  64.0000;\r\nVIA  96.0000 ROUND"},
      {"0.100", "CHANGE DRILL 100.0000;\r\nVIA 140.0000 ROUND"},
      {"0.500", "CHANGE DRILL 500.0000;\r\nVIA 516.0200 ROUND"},
      {"0.600", "SET UNDO_LOG OFF;\r\n;\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    TempDir dir;
    dir.Write("B.DRL",
              std::string("M48\nINCH\nT1C") + c.tool + "\n%\nT1\nX1.0Y1.0\nX2.0Y1.0\nM30\n");
    const BinaryRun run = Convert(dir, {"B.DRL", "--quiet"});
    EXPECT_EQ(run.exit_status, 0);
    const std::string script = dir.Read("GBR-DRL.SCR");
    EXPECT_NE(script.find(c.written), std::string::npos) << script;
    const bool too_wide = std::string(c.tool) == "0.600";
    EXPECT_EQ(run.output, too_wide ? "vortaniq: B.DRL:6: a tool of 600 mils is wider than EAGLE "
                                     "drills (516.02 mils): its holes and slots are left out: T1\n"
                                   : "");
  }
}

// A file without a header is read in the format --drill-format gives, its parts in any order;
// what it leaves out keeps its default (inches, leading zeros kept: TZ, 2.4 or 3.3 digits).
TEST(DrillConversion, DrillFormatForFilesWithoutAHeader) {
  const struct {
    std::vector<std::string> format;
    const char* via;
  } cases[] = {
      {{}, "(  1234.00     56.00)"},  // 2.4 digits in inches, TZ: X12340 is 1.2340 inch
      {{"--drill-format", "inch"}, "(  1234.00     56.00)"},
      {{"--drill-format", "lz"}, "( 12340.00  56000.00)"},  // 12.3400 and 56.0000 inches
      {{"--drill-format", "mm"}, "(   485.83     22.05)"},  // 3.3 digits: 12.340 mm
      {{"--drill-format=3.3,tz,inch"}, "( 12340.00    560.00)"},
      {{"--drill-format", "mm,lz,2.4"}, "(   485.83   2204.72)"},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& part : c.format) label += part + " ";
    SCOPED_TRACE(label);
    TempDir dir;
    dir.Write("B.DRL", "T1C0.030\nX12340Y560\nM30\n");
    std::vector<std::string> arguments = c.format;
    arguments.insert(arguments.end(), {"B.DRL", "--quiet"});
    const BinaryRun run = Convert(dir, arguments);
    EXPECT_EQ(run.exit_status, 0) << run.output;
    const std::string script = dir.Read("GBR-DRL.SCR");
    EXPECT_NE(script.find(std::string("ROUND ") + c.via), std::string::npos) << script;
  }
}

TEST(DrillConversion, ArgumentsItDoesNotTakeAreUsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"B.DRL", "--drill-format"}, "--drill-format needs a value"},
      {{"--drill-format", "inch,mm", "B.DRL"},
       "--drill-format takes inch or mm, lz or tz and I.D (digits 1 to 6), separated by "
       "commas, not 'inch,mm'"},
      {{"--drill-format", "2.7", "B.DRL"},
       "--drill-format takes inch or mm, lz or tz and I.D (digits 1 to 6), separated by "
       "commas, not '2.7'"},
      {{"--drill-format", "inch,", "B.DRL"},
       "--drill-format takes inch or mm, lz or tz and I.D (digits 1 to 6), separated by "
       "commas, not 'inch,'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    dir.Write("B.DRL", kDrill);
    const BinaryRun run = Convert(dir, c.arguments);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.output, "vortaniq convert: " + std::string(c.message) + " (try --help)\n");
  }
}

// A line the reader cannot use is a warning with file, line and text, and the file is still
// converted; a drill file in which nothing is drill data leaves no script and makes the status
// 1, while the other files of the call are converted.
TEST(DrillConversion, WarningsAndAFileThatIsNoDrillFile) {
  TempDir dir;
  dir.Write("board.drl", "M48\nINCH\nT1C0.03\n%\nT1\nX1.0Y1.0\nQ17\nM30\n");
  dir.Write("notes.drl", "A board\nof two layers\n");  // a drill file by its name alone
  dir.Write("board.top", "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*X0Y0D02*X10000Y0D01*M02*\n");
  const BinaryRun run = Convert(dir, {"board.drl", "board.top", "notes.drl"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output,
            "vortaniq: board.drl:7: the letter Q is not a drill command: not read: Q17\n"
            "vortaniq: board.drl -> 44 Drills: 0 holes, 1 via, 0 slots, 1 warning\n"
            "vortaniq: board.top -> 1 Top: 1 wire, 0 arcs, 0 flashes, 0 regions, 0 labels, 0 "
            "warnings\n"
            "vortaniq: notes.drl:1: not a drill command: not read: A board\n"
            "vortaniq: notes.drl:2: not a drill command: not read: of two layers\n"
            "vortaniq: notes.drl: not converted: not a drill file: nothing in it could be read "
            "as Excellon\n");
  EXPECT_TRUE(dir.Exists("GBR-BOARD-DRL.SCR"));
  EXPECT_TRUE(dir.Exists("GBR-BOARD-TOP.SCR"));
  EXPECT_FALSE(dir.Exists("GBR-NOTES-DRL.SCR"));
  EXPECT_FALSE(dir.Exists("GBR-NOTES-DRL.SCR.partial"));
}

// gerbv's example drill files, identified as drill files: every hole and slot the reader finds
// becomes one via or wire; the file named unplated holds no hole.
TEST(DrillConversion, GerbvExamples) {
  const struct {
    const char* file;
    const char* counts;
  } cases[] = {
      {"ekf2/drill0.exc", "44 Drills: 0 holes, 2,704 vias, 0 slots, 0 warnings"},
      {"hellboard/hellboard.plated-drill.cnc", "44 Drills: 0 holes, 360 vias, 0 slots, 0 warnings"},
      {"nollezappare/ThruHolePlated.ncd", "44 Drills: 0 holes, 94 vias, 0 slots, 0 warnings"},
      {"numpres/numpres.pcb.output_plated-drill.grb",
       "44 Drills: 0 holes, 85 vias, 0 slots, 0 warnings"},
      {"numpres/numpres.pcb.output_unplated-drill.grb",
       "45 Holes: 0 holes, 0 vias, 0 slots, 0 warnings"},
      {"orcad/thruhole.tap", "44 Drills: 0 holes, 13 vias, 0 slots, 0 warnings"},
      {"protel-pnp/SE_SG_IF_V2.TXT", "44 Drills: 0 holes, 427 vias, 0 slots, 0 warnings"},
      {"amacro-ref/jj1.drl", "44 Drills: 0 holes, 0 vias, 6 slots, 0 warnings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path file = std::filesystem::path(VORTANIQ_GERBV_EXAMPLES) / c.file;
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "gerbv's examples are not installed";
    TempDir dir;
    const BinaryRun run = Convert(dir, {file.string(), "-o", "D.SCR"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, "vortaniq: " + file.string() + " -> " + c.counts + "\n");
  }
}

}  // namespace
}  // namespace vortaniq::testing
