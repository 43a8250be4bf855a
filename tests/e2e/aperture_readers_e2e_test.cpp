// One conversion per CAD system through the real binary: the reader's sizes and coordinate
// divisor decide what the script says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

// A trace with aperture 10 from (1000, 2000) to (3000, 2000) and a flash of aperture 11 at
// (5000, 5000), in Gerber units.
constexpr char kGerber[] =
    "D10*\r\n"
    "X001000Y002000D02*\r\n"
    "X003000Y002000D01*\r\n"
    "D11*\r\n"
    "X005000Y005000D03*\r\n"
    "M02*\r\n";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct SystemCase {
  const char* name;
  const char* choice;
  const char* wheel_name;
  std::string wheel;
  std::vector<std::string> screen;  // lines the reader shows, in this order
  std::string script;               // consecutive lines of the script
};

std::vector<SystemCase> Systems() {
  return {
      {"Tango, thousandths, divisor 10",
       "2",
       "TANGO.WHL",
       CrLfLines({"    D10  ELLIPSE   X_10  Y_10", "    D11  SQ RECT   X_60  Y_60"}),
       {"D 10 ELLI 0.0100  0.0100 ", "D 11 SQ R 0.0600  0.0600 ", "TANGO wheel file TANGO.WHL"},
       CrLfLines({"CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
                  "WIRE  10.0000 (   100.000    200.000) (   300.00    200.00)", ";",
                  "CH LAYER  101 ;", "RECT (   470.00    470.00) (   530.00    530.00);"})},
      {"ARIADNE, millimetres, divisor 1",
       "3",
       "ARIADNE.APT",
       CrLfLines({"ARIADNE 7.5", "", "", "", "", "", "     10    0.254           LINE",
                  "     11    1.524           RND "}),
       {"D 10 Funkt. 1 X 0.0100Y 0.0000", "D 11 Funkt. 3 X 0.0600Y 0.0000"},
       CrLfLines({"CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
                  "WIRE  10.0000 (  1000.000   2000.000) (  3000.00   2000.00)", ";",
                  "CH LAYER  101 ;", "CIRCLE 0 (  5000.00   5000.00) (  5030.00   5000.00);"})},
      {"PCAD, mils, divisor 1",
       "4",
       "PCAD.APT",
       CrLfLines({"PCAD apertures", "1\t10 ROUND\t10\t10", "2\t11 SQUARE\t60\t60"}),
       {"PCAD-Format wird gelesen", "D 10 Funkt. 3 X 0.0100Y 0.0100",
        "D 11 Funkt. 5 X 0.0600Y 0.0600", "PCAD Aperture file PCAD.APT"},
       CrLfLines({";", ";", "CH LAYER  1 ;",
                  "WIRE  10.0000 (  1000.000   2000.000) (  3000.00   2000.00)", ";",
                  "CH LAYER  101 ;", "RECT (  4970.00   4970.00) (  5030.00   5030.00);"})},
      {"LPKF, two digits, divisor 1",
       "5",
       "LPKF.APT",
       CrLfLines({".2 DIGITS", "APERTURE D10 ROUND 10 10 A", "APERTURE D11 SQUARE 60 60 A"}),
       {"Read LPKF Aperture", "1/100 resulution", "D 10 Funkt. 1 X 0.0100Y 0.0100",
        "D 11 Funkt. 5 X 0.0600Y 0.0600"},
       CrLfLines({"CHANGE LAYER  1 ;", "WIRE   10", ";", "CH LAYER  1 ;",
                  "WIRE  10.0000 (  1000.000   2000.000) (  3000.00   2000.00)", ";",
                  "CH LAYER  101 ;", "RECT (  4970.00   4970.00) (  5030.00   5030.00);"})},
  };
}

TEST(ApertureReadersEndToEnd, EachSystemConvertsItsBoard) {
  for (const SystemCase& system : Systems()) {
    SCOPED_TRACE(system.name);
    TempDir dir;
    dir.Write(system.wheel_name, system.wheel);
    dir.Write("BOARD.GBR", kGerber);
    const BinaryRun run = RunBinary(dir.path(), std::string(system.choice) + "\n" +
                                                    system.wheel_name + "\nBOARD.GBR\n1\nN\n101\n");
    EXPECT_EQ(run.exit_status, 0) << run.output;
    std::size_t from = 0;
    for (const std::string& line : system.screen) {
      const std::size_t at = run.output.find("\n" + line + "\n", from);
      EXPECT_NE(at, std::string::npos) << "screen line missing or out of order: " << line;
      if (at != std::string::npos) from = at + 1;
    }
    const std::string script = dir.Read("GBR-GBR.SCR");
    EXPECT_TRUE(Contains(script, system.script)) << script;
  }
}

TEST(ApertureReadersEndToEnd, ReadersEndTheProgramWithFailureStatus) {
  const struct {
    const char* name;
    const char* choice;
    std::string wheel;
    const char* last_words;
  } cases[] = {
      {"Tango D-code above 516", "2", CrLfLines({"    D517 ELLIPSE X_10"}),
       "Blende unzulaessig Gross!\nprogramm wird beendet!\n"},
      {"EAGLE unknown shape", "1", CrLfLines({"D10 blob 0.1"}),
       "in 'WHEEL.TXT'\n... Programm beendet!\n"},
      {"ARIADNE unknown shape", "3",
       CrLfLines({"", "", "", "", "", "", "     10    1.000           OVAL"}),
       "in 'WHEEL.TXT'\n... Programm beendet!\n"},
      {"LPKF unknown shape", "5", CrLfLines({"APERTURE D10 OVAL 10 10 A"}),
       "in 'WHEEL.TXT'\n... Programm beendet!\n"},
      {"PCAD missing TAB", "4", CrLfLines({"1\t10 ROUND\t10"}),
       "nix tab gefunden\n\n\nSTOP in Zeile Keine Zeilennummer in Modul VORTANIQ an Adresse "},
      {"D-code outside the table", "1", CrLfLines({"D999 round 0.1"}),
       " 9  Subscript out of range"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    dir.Write("WHEEL.TXT", row.wheel);
    const BinaryRun run = RunBinary(dir.path(), std::string(row.choice) + "\nWHEEL.TXT\n");
    EXPECT_EQ(run.exit_status, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, row.last_words)) << run.output;
    EXPECT_FALSE(Contains(run.output, "Path\\Name Gerber-Datei")) << "no Gerber file is asked for";
  }
}

}  // namespace
}  // namespace vortaniq::testing
