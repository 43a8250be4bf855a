// The dialogue driven through the real binary, answers on standard input, in a temporary
// directory with real files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

constexpr char kWheel[] =
    "D010 draw 0.010inch\r\n"
    "D011 round 0.060inch\r\n"
    "D012 rectangle 1.27mm x 0.635mm\r\n";

constexpr char kGerber[] =
    "D10*\r\n"
    "X012345Y023456D02*\r\n"
    "X013000Y023456D01*\r\n"
    "X013000Y023456D01*\r\n"
    "D11*\r\n"
    "X015000Y025000D03*\r\n"
    "D02M02*\r\n";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Position of `part` in `text` at or after `from`, or npos.
std::size_t After(const std::string& text, const std::string& part, std::size_t from = 0) {
  return text.find(part, from);
}

TEST(DialogueEndToEnd, ConvertsAnEagleBoardToTheClosingMessages) {
  TempDir dir;
  dir.Write("BOARD.WHL", kWheel);
  dir.Write("BOARD.GBR", kGerber);
  const BinaryRun run = RunBinary(dir.path(), "1\nboard.whl\nboard.gbr\n1\nn\n101\n");
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_TRUE(
      Contains(run.output, "From witch CAD-System are the wheel file generated      #:EAGLE\n"));
  EXPECT_TRUE(Contains(run.output, "D 10 Funkt. 1 X 0.0100Y 0.0000\n"));
  EXPECT_TRUE(Contains(run.output, "D 12 Funkt. 2 X 0.0500Y 0.0250\n"));
  EXPECT_TRUE(Contains(run.output, "Start EAGLE and load SCRIPT :"));
  EXPECT_TRUE(Contains(run.output, "GBR-GBR .SCR      "));
  EXPECT_TRUE(Contains(run.output, "Bytes frei"));
  EXPECT_TRUE(Contains(
      run.output,
      "Beantworten Sie die Abfrage(n) / Answer the question Connect s$xxx s$xxx\n mit/with YES\n"));
  EXPECT_FALSE(Contains(run.output, "\x1b")) << "no escape sequence without a terminal";
  EXPECT_EQ(dir.Read("TX.SCR"),
            CrLfLines({"Grid MIL 50 ON;", "CHANGE SIZE  4 ;", "SET UNDO_LOG OFF;", "CHANG LAY 51;",
                       "TEXT 'X013000Y023456D01*' (  1300.00   2345.60);", "SET UNDO_LOG ON;"}));
  EXPECT_TRUE(dir.Exists("GBR-GBR.SCR"));
}

TEST(DialogueEndToEnd, MissingWheelFileReturnsToTheMenu) {
  TempDir dir;
  const BinaryRun run = RunBinary(dir.path(), "1\nNOWHERE.WHL\n6\n");
  EXPECT_EQ(run.exit_status, 0) << run.output;
  const std::size_t notice = After(run.output, "\nFile not found\n\n \n");
  ASSERT_NE(notice, std::string::npos) << run.output;
  EXPECT_NE(After(run.output, " 0 = Insert CRLF after * in gerber file. Split long lines!", notice),
            std::string::npos);
  EXPECT_TRUE(Contains(run.output, "Send mi this wheel and one data file.\nProgram end\n"));
}

TEST(DialogueEndToEnd, FileCommandFailuresReturnToTheMenu) {
  struct Case {
    const char* answer;
    const char* notice;
  };
  const Case cases[] = {
      {"DIR *.XYZ", "\nFile not found\n\n \n"},
      {"CD NOSUCHDIR", "\nPath not Found\n\n \n"},
      // Commands, not file names: the DIR of ".GBR" and the CD to "OM.GBR".
      {"DIRT.GBR", "\nFile not found\n\n \n"},
      {"CDROM.GBR", "\nPath not Found\n\n \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    const BinaryRun run = RunBinary(dir.path(), std::string("1\nBOARD.WHL\n") + c.answer + "\n6\n");
    EXPECT_EQ(run.exit_status, 0) << run.output;
    const std::size_t notice = After(run.output, c.notice);
    ASSERT_NE(notice, std::string::npos) << run.output;
    EXPECT_NE(After(run.output, "Mit welchem CAD-System", notice), std::string::npos);
  }
}

TEST(DialogueEndToEnd, MissingGerberFileNamesTheScriptAndReturnsToTheMenu) {
  TempDir dir;
  dir.Write("BOARD.WHL", kWheel);
  const BinaryRun run = RunBinary(dir.path(), "1\nBOARD.WHL\nMISSING.GBR\n1\nN\n101\n6\n");
  EXPECT_EQ(run.exit_status, 0) << run.output;
  const std::size_t notice = After(run.output, "\nFile not found\nGBR-GBR.SCR\n \n");
  ASSERT_NE(notice, std::string::npos) << run.output;
  EXPECT_NE(After(run.output, "Mit welchem CAD-System", notice), std::string::npos);
}

TEST(DialogueEndToEnd, LayerAnswers) {
  struct Case {
    const char* answers;  // wire layer answer lines, then the rest of the dialogue
    const char* expected;
    bool asks_signal_names;
  };
  const Case cases[] = {
      {"0\n101\n", "set default layer (WIRE) on  101 \n", false},
      {"-5\n101\n", "set default layer (WIRE) on  101 \n", false},
      {"300\n101\n", "set default layer (WIRE) on  101 \n", false},
      {"\n0\n", "set default layer (PAD/VIA) on  101 \n", false},
      {"abc\n20\n101\n", "\nKorrigieren Sie die Eingabe\n", false},
      {"12abc\n20\n101\n", "\nKorrigieren Sie die Eingabe\n", false},
      {"70000\n20\n101\n",
       "\n\x9A"
       "berlauf\n\nKorrigieren Sie die Eingabe\n",
       false},
      {"16\nJ\n101\n", "by CONNECT Signals? J/[N]\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    dir.Write("BOARD.GBR", kGerber);
    const BinaryRun run =
        RunBinary(dir.path(), std::string("1\nBOARD.WHL\nBOARD.GBR\n") + c.answers);
    EXPECT_EQ(run.exit_status, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, c.expected)) << run.output;
    EXPECT_EQ(Contains(run.output, "by CONNECT Signals?"), c.asks_signal_names);
  }
}

TEST(DialogueEndToEnd, MenuKeysSevenToNineShowTheMenuAgain) {
  TempDir dir;
  dir.Write("BOARD.WHL", kWheel);
  dir.Write("BOARD.GBR", kGerber);
  const BinaryRun run = RunBinary(dir.path(), "x\n7\n1\nBOARD.WHL\nBOARD.GBR\n1\nN\n101\n");
  EXPECT_EQ(run.exit_status, 0) << run.output;
  // The first line of the menu starts behind the question; its name does not fit there and
  // begins the next line.
  EXPECT_TRUE(Contains(run.output,
                       "From witch CAD-System are the wheel file generated      #: 0 = \n"
                       "Insert CRLF after * in gerber file. Split long lines!\n 1 = EAGLE\n"));
  EXPECT_TRUE(Contains(run.output, "#:EAGLE\n"));
}

// Wheel files that end the program with exit status 1: unknown shapes after the last line, and a
// D-code beyond the table through the handler's fatal branch.
TEST(DialogueEndToEnd, WheelFilesThatEndTheProgram) {
  struct Case {
    const char* wheel;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"D010 round 0.010inch\r\nd011 blob 0.5\r\n",
       {"Unbekannte Blendenform =D011 BLOB 0.5\n", "in 'WHEEL.WHL'\n... Programm beendet!\n"}},
      {"D999 round 0.010inch\r\n",
       {"\n 9  Subscript out of range\nProgram terminated after ERROR \n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wheel);
    TempDir dir;
    dir.Write("WHEEL.WHL", c.wheel);
    const BinaryRun run = RunBinary(dir.path(), "1\nWHEEL.WHL\n");
    EXPECT_EQ(run.exit_status, 1) << run.output;
    for (const std::string& text : c.shown) EXPECT_TRUE(Contains(run.output, text)) << run.output;
  }
}

TEST(DialogueEndToEnd, EndOfInputActsAsTheBreakKey) {
  TempDir dir;
  dir.Write("BOARD.WHL", kWheel);
  for (const char* input : {"", "1\n", "1\nBOARD.WHL\n", "1\nBOARD.WHL\nX.GBR\n12\n"}) {
    SCOPED_TRACE(input);
    const BinaryRun run = RunBinary(dir.path(), input);
    EXPECT_EQ(run.exit_status, 130) << run.output;
    EXPECT_TRUE(Contains(run.output, "*Unterbrochen*")) << run.output;
  }
}

TEST(DialogueEndToEnd, CommandLineArguments) {
  TempDir dir;
  EXPECT_EQ(RunBinary(dir.path(), "", {"--help"}).exit_status, 0);
  const BinaryRun version = RunBinary(dir.path(), "", {"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_TRUE(Contains(version.output, "1.1.5"));
  EXPECT_EQ(RunBinary(dir.path(), "", {"BOARD.GBR"}).exit_status, 2);
}

}  // namespace
}  // namespace vortaniq::testing
