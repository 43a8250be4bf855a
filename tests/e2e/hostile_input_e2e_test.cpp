// Hostile input made when the test runs, too big or too odd for a case folder, through the real
// binary and both front ends: more draws of zero length than the label list holds, aperture
// files that are empty or hold a line of 30,000 characters in every reader, names with line
// ends. Each run ends with a numbered error or a clear message, or converts. The case folders
// tests/cases/hostile_* hold the smaller ones.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

constexpr char kWheel[] = "D010 draw 0.010inch x 0.010inch\r\n";
constexpr auto kAllowed = std::chrono::seconds(30);
constexpr char kAnswers[] = "\nBOARD.WHL\nBOARD.GBR\n1\nN\n101\n";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// `count` draws of zero length at one point, each a label.
std::string ZeroLengthDraws(int count) {
  std::string gerber = "D10*\r\nX100Y100D02*\r\n";
  for (int i = 0; i < count; ++i) gerber += "X100Y100D01*\r\n";
  return gerber + "D02M02*\r\n";
}

// The label list holds 2000 labels. The dialogue ends at the 2001st with error 9, as it always
// did; the command line converts every file of its call whole and says how many draws got no
// label.
TEST(HostileInputEndToEnd, DrawsOfZeroLengthBeyondTheLabelList) {
  {
    SCOPED_TRACE("the dialogue");
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    dir.Write("BOARD.GBR", ZeroLengthDraws(2001));
    const BinaryRun run = RunBinary(dir.path(), std::string("1") + kAnswers, {}, kAllowed);
    EXPECT_EQ(run.exit_status, 1) << run.output;
    EXPECT_TRUE(
        Contains(run.output, "\n 9  Subscript out of range\nProgram terminated after ERROR"))
        << run.output;
  }
  {
    SCOPED_TRACE("vortaniq convert, one file");
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    dir.Write("BOARD.GBR", ZeroLengthDraws(2001));
    const BinaryRun run =
        RunBinary(dir.path(), "", {"convert", "--apertures", "BOARD.WHL", "BOARD.GBR"}, kAllowed);
    EXPECT_EQ(run.exit_status, 0) << run.output;
    EXPECT_EQ(run.output,
              "vortaniq: BOARD.GBR: 1 label not written: TX.SCR holds 2000 at most\n"
              "vortaniq: BOARD.GBR -> 1 Top: 2,001 wires, 0 arcs, 0 flashes, 0 regions, "
              "2,000 labels, 0 warnings\n");
    EXPECT_EQ(Count(dir.Read("GBR-GBR.SCR"), "WIRE  10.0000 (    10.00     10.00)"), 2001U);
    EXPECT_EQ(Count(dir.Read("TX.SCR"), "TEXT 'X100Y100D01*'"), 2000U);
  }
  {
    SCOPED_TRACE("vortaniq convert, three files that fill the list together");
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    for (const char* name : {"A.GBR", "B.GBR", "C.GBR"}) dir.Write(name, ZeroLengthDraws(800));
    const BinaryRun run =
        RunBinary(dir.path(), "",
                  {"convert", "--apertures", "BOARD.WHL", "A.GBR", "B.GBR", "C.GBR"}, kAllowed);
    EXPECT_EQ(run.exit_status, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "vortaniq: C.GBR: 400 labels not written: TX.SCR holds 2000"))
        << run.output;
    EXPECT_TRUE(Contains(run.output,
                         "C.GBR -> 1 Top: 800 wires, 0 arcs, 0 flashes, 0 "
                         "regions, 400 labels"))
        << run.output;
    EXPECT_EQ(Count(dir.Read("TX.SCR"), "TEXT '"), 2000U);
  }
}

// An empty aperture file, and one whose second line holds 30,000 characters, in every reader:
// each run converts or ends with the reader's numbered error or stop.
TEST(HostileInputEndToEnd, EmptyAndOverlongApertureFilesInEveryReader) {
  const std::string overlong = std::string(kWheel) + "D011 round " + std::string(30000, '9') +
                               "\r\n" + std::string(30000, 'A') + "\r\n";
  struct Case {
    const char* system;
    const char* menu_key;
    const char* wheel;
    int status;            // the same for both front ends
    const char* dialogue;  // what the dialogue ends with
    const char* command;   // what the command line says
  };
  const Case cases[] = {
      {"eagle", "1", "", 0, "Bytes frei", "-> 1 Top: 1 wire"},
      {"tango", "2", "", 0, "Bytes frei", "-> 1 Top: 1 wire"},
      {"ariadne", "3", "", 1, " 62  Input past end\n",
       "the aperture table cannot be read: Input past end (error 62)"},
      {"pcad", "4", "", 0, "Bytes frei", "-> 1 Top: 1 wire"},
      {"lpkf", "5", "", 0, "Bytes frei", "-> 1 Top: 1 wire"},
      {"eagle", "1", "overlong", 1, " 6  Overflow\n",
       "the aperture table cannot be read: Overflow (error 6)"},
      {"tango", "2", "overlong", 0, "Bytes frei", "-> 1 Top: 1 wire"},
      {"ariadne", "3", "overlong", 1, " 62  Input past end\n",
       "the aperture table cannot be read: Input past end (error 62)"},
      {"pcad", "4", "overlong", 1, "nix tab gefunden\n\n\nSTOP in Zeile",
       "the aperture table cannot be taken"},
      {"lpkf", "5", "overlong", 0, "Bytes frei", "-> 1 Top: 1 wire"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.system) + (*c.wheel != '\0' ? ", a line of 30,000" : ", empty"));
    TempDir dir;
    dir.Write("BOARD.WHL", *c.wheel != '\0' ? overlong : "");
    dir.Write("BOARD.GBR", "D10*\r\nX1Y1D02*\r\nX2Y1D01*\r\nD02M02*\r\n");
    const BinaryRun dialogue =
        RunBinary(dir.path(), std::string(c.menu_key) + kAnswers, {}, kAllowed);
    EXPECT_EQ(dialogue.exit_status, c.status) << dialogue.output;
    EXPECT_TRUE(Contains(dialogue.output, c.dialogue)) << dialogue.output;
    const BinaryRun command = RunBinary(
        dir.path(), "", {"convert", "--apertures", "BOARD.WHL", "--system", c.system, "BOARD.GBR"},
        kAllowed);
    EXPECT_EQ(command.exit_status, c.status) << command.output;
    EXPECT_TRUE(Contains(command.output, c.command)) << command.output;
  }
}

// A line longer than the 32767 characters the program takes ends the dialogue with error 23
// (line buffer overflow) once that much is read, whatever its length: a Gerber line the splitter
// cannot shorten, and an aperture line in both front ends.
TEST(HostileInputEndToEnd, LinesLongerThanAnyTheProgramTakes) {
  const std::string overlong(40000, '1');
  {
    SCOPED_TRACE("a Gerber line without a star");
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    dir.Write("BOARD.GBR", "D10*\r\nX" + overlong + "\r\nD02M02*\r\n");
    const BinaryRun run = RunBinary(dir.path(), std::string("1") + kAnswers, {}, kAllowed);
    EXPECT_EQ(run.exit_status, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "\n 23  Line buffer overflow\nProgram terminated after ERROR"))
        << run.output;
  }
  {
    SCOPED_TRACE("an aperture line");
    TempDir dir;
    dir.Write("BOARD.WHL", std::string(kWheel) + "D011 round " + overlong + "\r\n");
    dir.Write("BOARD.GBR", "D10*\r\nX1Y1D02*\r\nX2Y1D01*\r\nD02M02*\r\n");
    const BinaryRun dialogue = RunBinary(dir.path(), std::string("1") + kAnswers, {}, kAllowed);
    EXPECT_EQ(dialogue.exit_status, 1) << dialogue.output;
    EXPECT_TRUE(Contains(dialogue.output, "\n 23  Line buffer overflow\n")) << dialogue.output;
    const BinaryRun command =
        RunBinary(dir.path(), "", {"convert", "--apertures", "BOARD.WHL", "BOARD.GBR"}, kAllowed);
    EXPECT_EQ(command.exit_status, 1) << command.output;
    EXPECT_EQ(command.output,
              "vortaniq: BOARD.WHL: the aperture table cannot be read: Line buffer overflow "
              "(error 23)\n");
  }
}

// A Gerber file's name is written into its script's comment line; a line end in the name must
// not start a line of its own, which EAGLE would run as a command.
TEST(HostileInputEndToEnd, ALineEndInAFileNameStaysInTheCommentLine) {
  TempDir dir;
  const std::string name = "A\r\nDELETE *;\n.GBR";
  dir.Write(name, "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.01*%\nD10*\nX0Y0D02*\nX1Y1D01*\nM02*\n");
  const BinaryRun run = RunBinary(dir.path(), "", {"convert", name}, kAllowed);
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "vortaniq: A\\x0D\\x0ADELETE *;\\x0A.GBR -> 1 Top:"))
      << run.output;
  const std::string script = dir.Read("GBR-GBR.SCR");
  EXPECT_TRUE(script.ends_with("\r\n# 'converted from A??DELETE *;?.GBRto GBR-GBR.SCR\r\n"))
      << script;
}

// A file the call writes must not be one it reads: the scripts, their temporary names, the
// labels, the board script and the picture are checked against the Gerber files and the aperture
// table by what the names refer to, and the call is refused before anything is written.
TEST(HostileInputEndToEnd, NoFileWrittenReplacesAnInput) {
  const std::string gerber = "D10*\r\nX1Y1D02*\r\nX2Y1D01*\r\nD02M02*\r\n";
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--output", "BOARD.GBR", "BOARD.GBR"},
       "vortaniq: BOARD.GBR: an input file, which the script of BOARD.GBR would replace"},
      {{"GBR-SCR.SCR"},
       "vortaniq: GBR-SCR.SCR: an input file, which the script of GBR-SCR.SCR would replace"},
      {{"BOARD.GBR", "GBR-BOARD-GBR.SCR.partial"},
       "vortaniq: GBR-BOARD-GBR.SCR.partial: an input file, which the script of BOARD.GBR would "
       "replace"},
      {{"--labels", "board.whl", "BOARD.GBR"},
       "vortaniq: BOARD.WHL: an input file, which the labels would replace"},
      {{"--labels", "sub/../BOARD.GBR", "BOARD.GBR"},
       "vortaniq: BOARD.GBR: an input file, which the labels would replace"},
      {{"--preview", "BOARD.GBR", "BOARD.GBR"},
       "vortaniq: BOARD.GBR: an input file, which the preview would replace"},
      {{"BOARD.GBR", "GBR-SCR.SCR", "--board", "board.gbr"},
       "vortaniq: BOARD.GBR: an input file, which the board script would replace"},
      {{"BOARD.GBR", "BOARD.SCR"},
       "vortaniq: BOARD.SCR: an input file, which the board script would replace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "sub");
    const std::map<std::string, std::string> inputs = {{"BOARD.WHL", kWheel},
                                                       {"BOARD.GBR", gerber},
                                                       {"GBR-SCR.SCR", gerber},
                                                       {"BOARD.SCR", gerber},
                                                       {"GBR-BOARD-GBR.SCR.partial", gerber}};
    for (const auto& [name, bytes] : inputs) dir.Write(name, bytes);
    std::vector<std::string> arguments = {"convert", "--apertures", "BOARD.WHL"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const BinaryRun run = RunBinary(dir.path(), "", arguments, kAllowed);
    EXPECT_EQ(run.exit_status, 2) << run.output;
    EXPECT_EQ(run.output, std::string(c.message) + "; nothing converted\n");
    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      if (entry.is_regular_file()) {
        after[entry.path().filename().string()] = TempDir::ReadFile(entry.path());
      }
    }
    EXPECT_EQ(after, inputs);
  }
}

}  // namespace
}  // namespace vortaniq::testing
