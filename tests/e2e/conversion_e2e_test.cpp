// Whole conversions through the real binary: Gerber file and wheel file in a temporary
// directory, answers on standard input, the script compared line by line.
#include <gtest/gtest.h>

#include <string>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

constexpr char kWheel[] =
    "D010 draw 0.010inch x 0.010inch\r\n"
    "D011 round 0.060inch x 0.060inch\r\n"
    "D015 thermal 0.060inch\r\n";

// Answers after the Gerber file's name: wire layer 1, no signal names, flash layer 101.
constexpr char kLayers[] = "1\nN\n101\n";

std::string Answers(const std::string& gerber_file) {
  return "1\nBOARD.WHL\n" + gerber_file + "\n" + kLayers;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

const char* const kHeader[] = {
    "LAYER  101 PAD1;",  "Grid MIL 50 ON;",       "CHANGE SIZE  4 ;",        "SET WIRE_BEND 2;",
    "CHANGE LAYER  1 ;", "SET FILL_LAYER  1 10;", "SET FILL_LAYER  101 10;", "SET UNDO_LOG OFF;",
};

std::string Script(std::initializer_list<std::string_view> body,
                   std::string_view trailer_names = "BOARD.GBRto GBR-GBR.SCR") {
  std::string script;
  for (const char* line : kHeader) script.append(line).append("\r\n");
  for (std::string_view line : body) script.append(line).append("\r\n");
  for (std::string_view line : {";", "SET UNDO_LOG ON;", "WINDOW FIT;", "CHANGE SIZE  100 ;",
                                "# 'Gerber/EAGLE-Script convertor VORTANIX.EXE "}) {
    script.append(line).append("\r\n");
  }
  script.append("# 'converted from ").append(trailer_names).append("\r\n");
  return script;
}

TEST(ConversionEndToEnd, TheWorkedExample) {
  TempDir dir;
  dir.Write("BOARD.WHL", kWheel);
  dir.Write("BOARD.GBR", CrLfLines({"D10*", "X012345Y023456D02*", "X013000Y023456D01*", "D11*",
                                    "X015000Y025000D03*", "D02M02*", "X1Y1D01*"}));
  const BinaryRun run = RunBinary(dir.path(), Answers("BOARD.GBR"));
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(dir.Read("GBR-GBR.SCR"),
            Script({";", "CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
                    "WIRE  10.0000 (  1234.500   2345.600) (  1300.00   2345.60)", ";",
                    "CH LAYER  101 ;", "CIRCLE 0 (  1500.00   2500.00) (  1530.00   2500.00);"}));
  EXPECT_TRUE(Contains(run.output, "Aperture D   0\nAperture D  10\n")) << run.output;
}

TEST(ConversionEndToEnd, LongLinesAreSplitAndConvertedOnceMore) {
  TempDir dir;
  dir.Write("BOARD.WHL", kWheel);
  // The dot at 0, 0 is a label; the second line holds three blocks.
  dir.Write("BOARD.GBR",
            CrLfLines({"D10*", "X000000Y000000D01*",
                       "X012345Y023456D02*X013000Y023456D01*G04 a comment*", "D02M02*"}));
  const BinaryRun run = RunBinary(dir.path(), Answers("BOARD.GBR") + "\n");
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "Die Zeile muss gesplittet werden / splitting lines\n"));
  EXPECT_EQ(dir.Read("BOARD.GBR"),
            CrLfLines({"D10*", "X000000Y000000D01*", "X012345Y023456D02*", "X013000Y023456D01*",
                       "G04", " a comment*", "D02M02*"}));
  EXPECT_EQ(dir.Read("GBR-GBR.SCR"),
            Script({";", "CHANGE LAYER  1 ;", "WIRE   10", ";",
                    "WIRE  10.0000 (     0.00      0.00)", ";", "CH LAYER  1 ;",
                    "WIRE  10.0000 (  1234.500   2345.600) (  1300.00   2345.60)"}));
  // The abandoned first pass's label is not written twice.
  EXPECT_EQ(dir.Read("TX.SCR"),
            CrLfLines({"Grid MIL 50 ON;", "CHANGE SIZE  4 ;", "SET UNDO_LOG OFF;", "CHANG LAY 51;",
                       "TEXT 'X000000Y000000D01*' (     0.00      0.00);", "SET UNDO_LOG ON;"}));
}

TEST(ConversionEndToEnd, AGerberFileNamedLikeItsOwnScriptIsAskedAgain) {
  TempDir dir;
  dir.Write("BOARD.WHL", kWheel);
  const std::string gerber = CrLfLines({"D10*", "X010000Y010000D02*", "D02M02*"});
  dir.Write("GBR-SCR.SCR", gerber);
  dir.Write("BOARD.GBR", gerber);
  const BinaryRun run = RunBinary(dir.path(), Answers("GBR-SCR.SCR") + "BOARD.GBR\n" + kLayers);
  EXPECT_EQ(run.exit_status, 0) << run.output;
  const std::size_t notice = run.output.find("\nFile already open\nGBR-SCR.SCR\n \n");
  ASSERT_NE(notice, std::string::npos) << run.output;
  // Back at the Gerber prompt, not at the menu.
  EXPECT_EQ(run.output.find("Mit welchem CAD-System", notice), std::string::npos);
  EXPECT_EQ(dir.Read("GBR-SCR.SCR"), gerber);
  EXPECT_TRUE(dir.Exists("GBR-GBR.SCR"));
}

TEST(ConversionEndToEnd, ProgramEndsWithinAConversion) {
  struct Case {
    const char* name;
    std::string gerber;
    const char* message;
    const char* script_ends_with;
  };
  const Case cases[] = {
      {"unknown operation code", CrLfLines({"D10*", "X010000Y010000D04*", "D02M02*"}),
       "Blendenfunktion nicht bekannt.\nMal bei Gerber fragen was dieser Code fuer eine Funktion "
       "hat.\n",
       "WIRE   10\r\n"},
      {"thermal flash", CrLfLines({"D15*", "X010000Y010000D03*", "D02M02*"}),
       "\n\nSTOP in Zeile Keine Zeilennummer in Modul VORTANIQ an Adresse ",
       "CH LAYER  101 ;\r\nText 'THERMAL \r\n"},
      {"a line longer than the longest text, which the splitter cannot shorten",
       CrLfLines({"D10*", "X010000Y010000D02*", "M" + std::string(40000, 'X')}),
       "\n 14  Out of string space\nProgram terminated after ERROR \n",
       "CH LAYER  1 ;\r\nWIRE  10.0000 (  1000.000   1000.000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    dir.Write("BOARD.GBR", c.gerber);
    const BinaryRun run = RunBinary(dir.path(), Answers("BOARD.GBR"));
    EXPECT_EQ(run.exit_status, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, c.message)) << run.output;
    EXPECT_FALSE(Contains(run.output, "Start EAGLE and load SCRIPT"));
    const std::string script = dir.Read("GBR-GBR.SCR");
    const std::string tail = c.script_ends_with;
    ASSERT_GE(script.size(), tail.size());
    EXPECT_EQ(script.substr(script.size() - tail.size()), tail);
  }
}

TEST(ConversionEndToEnd, UnknownCommandsAndShapesAreAcknowledged) {
  TempDir dir;
  dir.Write("BOARD.WHL", kWheel);
  dir.Write("BOARD.GBR", CrLfLines({"%FSLAX24Y24*%", "D20*", "X010000Y010000D03*", "D02M02*"}));
  const BinaryRun run = RunBinary(dir.path(), Answers("BOARD.GBR") + "ok\nok\n");
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "Unknown command!?\n%FSLAX24Y24*%\n? ok\n")) << run.output;
  EXPECT_TRUE(Contains(run.output,
                       "GERBER-CODE=X010000Y010000D03*<\nBlForm% = DCode!(FahrBlende%, 0) = 0 "))
      << run.output;
  EXPECT_TRUE(Contains(run.output, "Unbekannte Blitz-Blendenform / unkwon aperture shape!ok\n"));
}

TEST(ConversionEndToEnd, ALabelHoldingAQuoteStaysOneText) {
  TempDir dir;
  dir.Write("BOARD.WHL", kWheel);
  dir.Write("BOARD.GBR", CrLfLines({"D10*", "X0Y0D01*';DEL;'", "D02M02*"}));
  const BinaryRun run = RunBinary(dir.path(), Answers("BOARD.GBR"));
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_TRUE(Contains(dir.Read("TX.SCR"), "TEXT 'X0Y0D01*'';DEL;''' (     0.00      0.00);\r\n"));
}

// The sample board of the README: traces of two widths, every pad shape, inch and millimetre
// sizes and a dot. Its script and labels are kept as fixtures, checked line by line.
TEST(ConversionEndToEnd, TheSampleBoard) {
  TempDir dir;
  const std::filesystem::path examples = VORTANIQ_EXAMPLES;
  for (const char* name : {"BOARD.WHL", "BOARD.GBR"}) {
    dir.Write(name, TempDir::ReadFile(examples / name));
  }
  const BinaryRun run = RunBinary(dir.path(), Answers("BOARD.GBR"));
  EXPECT_EQ(run.exit_status, 0) << run.output;
  const std::filesystem::path fixtures = VORTANIQ_FIXTURES;
  EXPECT_EQ(dir.Read("GBR-GBR.SCR"), TempDir::ReadFile(fixtures / "sample_board.scr"));
  EXPECT_EQ(dir.Read("TX.SCR"), TempDir::ReadFile(fixtures / "sample_board_labels.scr"));
}

}  // namespace
}  // namespace vortaniq::testing
