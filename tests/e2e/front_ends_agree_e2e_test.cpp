// The dialogue and `vortaniq convert` over the same RS-274-D files and aperture tables write the
// same script and the same TX.SCR, byte for byte.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

struct System {
  const char* name;    // --system
  const char* choice;  // the menu's digit
  std::string table;   // D10 to D13
};

std::vector<System> Systems() {
  return {
      {"eagle", "1",
       CrLfLines({"D010 draw 0.010inch", "D011 round 0.060inch",
                  "D012 rectangle 0.080inch x "
                  "0.040inch",
                  "D013 square 1.524mm"})},
      {"tango", "2",
       CrLfLines({"    D10  ELLIPSE   X_10  Y_10", "    D11  SQ RECT   X_60  Y_60",
                  "    D12  RD RECT   X_80  Y_40", "    D13  OVAL      X_70  Y_30", ""})},
      {"ariadne", "3",
       CrLfLines({"ARIADNE 7.5", "", "", "", "", "", "     10    0.254           LINE",
                  "     11    1.524           RND ", "     12    1.270           SQRL",
                  "     13    0.508           RND "})},
      {"pcad", "4",
       CrLfLines({"PCAD apertures", "1\t10 ROUND\t10\t10", "2\t11 SQUARE\t60\t60",
                  "3\t12 ROUND\t40\t40", "4\t13 SQUARE\t20\t20"})},
      {"lpkf", "5",
       CrLfLines({".3 DIGITS", "APERTURE D10 ROUND 10 10 A", "APERTURE D11 SQUARE 60 60 A",
                  "APERTURE D12 - - 80 40 A", "APERTURE D13 ROUND 30 30 A"})},
  };
}

// A file of the blocks the dialogue takes, each line at most 20 characters: selections, moves,
// draws (some modal, some of zero length, many right after a flash, a selection or a lone D02,
// where no wire is open), flashes, lone D01, D02 and D03 blocks and M01 lines.
std::string GeneratedGerber(unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string out;
  auto line = [&](const std::string& text) { out += text + "\r\n"; };
  int x = 0;
  int y = 0;
  int last_op = 0;
  line("D10*");  // no flash before the first selection: the dialogue would ask about it
  for (int i = 0; i < 300; ++i) {
    switch (pick(14)) {
      case 0:
        line("D1" + std::to_string(pick(4)) + "*");
        break;
      case 1:
        line("G54D1" + std::to_string(pick(4)) + "*");
        break;
      case 2:
        line("D02*");
        break;
      case 3:
        line("D03*");
        break;
      case 4:
        line("D01*");
        break;
      case 5:
        line("M01*");
        break;
      default: {
        const bool same = pick(8) == 0;  // a dot: a label
        if (!same) {
          x = pick(99999);
          y = pick(99999);
        }
        const int op = 1 + pick(3);
        const bool modal = op == last_op && pick(4) == 0;
        std::string block = "X" + std::to_string(x);
        if (pick(4) != 0) block += "Y" + std::to_string(y);
        if (pick(5) == 0) block = "Y" + std::to_string(y);
        if (!modal) block += "D0" + std::to_string(op);
        line(block + "*");
        last_op = op;
      }
    }
  }
  line("D02M02*");
  return out;
}

// The first line where two scripts part, with its neighbours, or "" when they agree.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  if (actual == expected) return "";
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const std::size_t from = actual.rfind("\n", at > 200 ? at - 200 : 0);
  const std::size_t start = from == std::string::npos ? 0 : from;
  return "convert:\n" + actual.substr(start, at - start + 120) + "\n----- dialogue:\n" +
         expected.substr(start, at - start + 120);
}

TEST(FrontEndsAgree, SameScriptAndLabelsForEverySystem) {
  for (const System& system : Systems()) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(system.name) + " seed " + std::to_string(seed));
      const std::string gerber = GeneratedGerber(seed);
      TempDir dialogue;
      dialogue.Write("TABLE.APT", system.table);
      dialogue.Write("BOARD.GBR", gerber);
      const BinaryRun asked = RunBinary(
          dialogue.path(), std::string(system.choice) + "\nTABLE.APT\nBOARD.GBR\n1\nN\n101\n");
      ASSERT_EQ(asked.exit_status, 0) << asked.output;
      TempDir command_line;
      command_line.Write("TABLE.APT", system.table);
      command_line.Write("BOARD.GBR", gerber);
      const BinaryRun converted =
          RunBinary(command_line.path(), "",
                    {"convert", "--apertures", "TABLE.APT", "--system", system.name, "BOARD.GBR"});
      ASSERT_EQ(converted.exit_status, 0) << converted.output;
      EXPECT_EQ(FirstDifference(command_line.Read("GBR-GBR.SCR"), dialogue.Read("GBR-GBR.SCR")),
                "");
      EXPECT_EQ(FirstDifference(command_line.Read("TX.SCR"), dialogue.Read("TX.SCR")), "");
      EXPECT_EQ(command_line.Read("BOARD.GBR"), gerber) << "the input stays as it was";
    }
  }
}

}  // namespace
}  // namespace vortaniq::testing
