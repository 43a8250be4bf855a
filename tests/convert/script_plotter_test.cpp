// What `vortaniq convert` writes into the script for the plot events of small Gerber files: the
// real program over files in a temporary directory.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "convert/script_polygons.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

// Runs `vortaniq convert` with these arguments in `dir`.
BinaryRun Convert(const TempDir& dir, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"convert"};
  command.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) command.push_back(argument);
  return RunBinary(dir.path(), "", command);
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// A D-code the file does not define is the aperture table's: up to D500 it is selected from the
// table, beyond it the selection is warned about; a lone D03 flashes at the current point.
TEST(ScriptPlotter, SelectionsOfTheApertureTable) {
  TempDir dir;
  dir.Write("T.WHL",
            CrLfLines({"D010 draw 0.010inch", "D011 round 0.060inch", "D500 round 0.020inch"}));
  dir.Write("B.GBR",
            CrLfLines({"D11*", "X012345Y023456D03*", "D500*", "X000100Y000200D03*", "D600*",
                       "X000300Y000400D03*", "D10*", "X000500Y000500D02*", "D03*", "D02M02*"}));
  const BinaryRun run = Convert(dir, {"--apertures", "T.WHL", "B.GBR"});
  ASSERT_EQ(run.exit_status, 0) << run.output;
  const std::string script = dir.Read("GBR-GBR.SCR");
  EXPECT_NE(script.find(CrLfLines({"CIRCLE 0 (  1234.50   2345.60) (  1264.50   2345.60);"})),
            std::string::npos)
      << script;
  EXPECT_NE(script.find(CrLfLines({"CIRCLE 0 (    10.00     20.00) (    20.00     20.00);"})),
            std::string::npos)
      << script;
  EXPECT_NE(script.find("CIRCLE 0 (    50.00     50.00) (    55.00     50.00);"), std::string::npos)
      << script;
  EXPECT_NE(run.output.find("vortaniq: B.GBR:5: aperture not defined by the file and beyond the "
                            "aperture table: D600\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("4 flashes, 0 regions, 0 labels, 2 warnings\n"), std::string::npos)
      << run.output;
}

// A flash whose aperture has cut-outs is drawn as its exact shape: a ring as a circle of a width,
// anything else as filled polygons without holes, and nothing is warned of.
TEST(ScriptPlotter, FlashesWithCutOuts) {
  struct Case {
    std::string label;
    std::string apertures;  // D10 defined
    std::string ring;       // the ring's circle command, or empty when polygons
    double area;            // of the polygons, square mils
  };
  constexpr double kPi = 3.14159265358979;
  const std::vector<Case> cases = {
      {"circle with a round hole", "%ADD10C,0.1X0.05*%",
       "CIRCLE  25.0000 (  1000.00   2000.00) (  1037.50   2000.00);", 0.0},
      {"macro of a disc and a hole", "%AMH*1,1,0.1,0,0*1,0,0.05,0,0*%%ADD10H*%",
       "CIRCLE  25.0000 (  1000.00   2000.00) (  1037.50   2000.00);", 0.0},
      {"circle with a hole, rotated", "%LR30*%%ADD10C,0.1X0.05*%",
       "CIRCLE  25.0000 (  1000.00   2000.00) (  1037.50   2000.00);", 0.0},
      {"rectangle with a round hole", "%ADD10R,0.1X0.05X0.02*%", "", 5000.0 - kPi * 100.0},
      {"polygon with a rectangular hole", "%ADD10P,0.1X4X0X0.02X0.01*%", "", 5000.0 - 200.0},
      {"macro: square with a square off its centre",
       "%AMS*21,1,0.1,0.1,0,0,0*21,0,0.02,0.02,0.02,0.02,0*%%ADD10S*%", "", 10000.0 - 400.0},
      {"macro: a disc whose hole is cut by a disc drawn after it",
       "%AMD*1,1,0.1,0,0*1,0,0.06,0,0*1,1,0.02,0,0*%%ADD10D*%", "", kPi * (2500.0 - 900.0 + 100.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.Write("H.GBX", "%FSLAX24Y24*%%MOIN*%" + c.apertures + "D10*X10000Y20000D03*M02*\n");
    const BinaryRun run = Convert(dir, {"H.GBX"});
    ASSERT_EQ(run.exit_status, 0) << run.output;
    const std::string script = dir.Read("GBR-GBX.SCR");
    EXPECT_NE(run.output.find("1 flash, 0 regions, 0 labels, 0 warnings\n"), std::string::npos)
        << run.output;
    if (!c.ring.empty()) {
      EXPECT_NE(script.find(c.ring), std::string::npos) << script;
      EXPECT_EQ(Count(script, "POLYGON"), 0U) << script;
      continue;
    }
    EXPECT_EQ(Count(script, "CIRCLE"), 0U) << script;
    EXPECT_NEAR(PolygonArea(script), c.area, c.area * 0.01) << script;
  }
}

// A region of a full circle is two halves; a clear region that cuts nothing is left out, and
// drawn on the layer given for clear objects.
TEST(ScriptPlotter, FullCircleRegionsAndClearRegions) {
  TempDir dir;
  dir.Write("R.GBX",
            "%FSLAX24Y24*%%MOIN*%%AMH*1,1,0.1,0,0*1,0,0.05,0,0*%%ADD10H*%D10*X0Y0D03*X10000Y0D03*"
            "G75*G36*X10000Y0D02*G03X10000Y0I-10000J0D01*G37*G01*"
            "%LPC*%G36*X30000Y0D02*X40000Y0D01*X40000Y10000D01*X30000Y0D01*G37*%LPD*%M02*\n");
  const BinaryRun plain = Convert(dir, {"R.GBX"});
  ASSERT_EQ(plain.exit_status, 0) << plain.output;
  const std::string script = dir.Read("GBR-GBX.SCR");
  EXPECT_EQ(Count(script, "CIRCLE  25.0000 ("), 2u) << script;
  EXPECT_NE(
      script.find(CrLfLines({"CH LAYER  1 ;", "POLYGON   0.10 (  1000.00      0.00)",
                             " +180 ( -1000.00      0.00)", " +180  (  1000.00      0.00);"})),
      std::string::npos)
      << script;
  EXPECT_EQ(Count(script, "POLYGON"), 1u) << script;
  EXPECT_NE(plain.output.find("vortaniq: R.GBX: 1 object of clear polarity cut out what was drawn "
                              "before it\n"),
            std::string::npos)
      << plain.output;
  EXPECT_NE(plain.output.find("2 flashes, 1 region, 0 labels, 0 warnings\n"), std::string::npos)
      << plain.output;

  const BinaryRun cleared = Convert(dir, {"--clear-layer", "7", "--output", "C.SCR", "R.GBX"});
  ASSERT_EQ(cleared.exit_status, 0) << cleared.output;
  EXPECT_NE(dir.Read("C.SCR").find(CrLfLines(
                {"CH LAYER  7 ;", "POLYGON   0.10 (  3000.00      0.00)", "(  4000.00      0.00)",
                 "(  4000.00   1000.00)", "(  3000.00      0.00);"})),
            std::string::npos)
      << dir.Read("C.SCR");
  EXPECT_EQ(cleared.output.find("clear polarity"), std::string::npos) << cleared.output;
}

// A clear object removes what the dark objects before it drew: each one it overlaps is cut and
// written in its place as filled polygons on its layer; every other object is written as it
// would be without clear objects, byte for byte.
TEST(ScriptPlotter, ClearObjectsCutTheDarkOnesBeforeThem) {
  constexpr double kPi = 3.14159265358979;
  const std::string header = "%FSLAX24Y24*%%MOIN*%%ADD10C,0.02*%%ADD11C,0.05*%%ADD12C,0.1*%";
  const std::string pour = "G36*X0Y0D02*X1000Y0D01*X1000Y1000D01*X0Y1000D01*X0Y0D01*G37*";
  const std::string far_pad = "D11*X50000Y50000D03*";
  struct Case {
    std::string label;
    std::string body;
    std::vector<std::string> layers;  // "CH LAYER ..." before the cut polygons, in the file's order
    double area;                      // of all polygons, square mils
    std::string line = {};            // a line the script holds besides
  };
  const std::vector<Case> cases = {
      {"a pour cut by a clear pad",
       pour + far_pad + "%LPC*%D10*X500Y500D03*%LPD*%",
       {"CH LAYER  1 ;"},
       10000.0 - kPi * 100.0},
      {"a dark pad after the clear one is drawn whole",
       pour + "%LPC*%D10*X500Y500D03*%LPD*%" + far_pad + "D10*X500Y500D03*",
       {"CH LAYER  1 ;"},
       10000.0 - kPi * 100.0},
      {"a wire and a flash, each on its layer",
       "D12*X0Y0D03*D10*X-1000Y0D02*X1000Y0D01*%LPC*%D11*X0Y0D03*%LPD*%" + far_pad,
       {"CH LAYER  101 ;", "CH LAYER  1 ;"},
       (kPi * 2500.0 - kPi * 625.0) + (200.0 * 20.0 + kPi * 100.0 - 50.0 * 20.0)},
      {"clear pads inside a step and repeat",
       "%SRX3Y1I0.2J0*%D12*X0Y0D03*%LPC*%D11*X0Y0D03*%LPD*%%SR*%" + far_pad,
       {"CH LAYER  101 ;"},
       3.0 * kPi * (2500.0 - 625.0)},
      {"a clear pad rotated by %LR over a dark one",
       "%ADD13R,0.1X0.02*%D13*X0Y0D03*%LPC*%%LR90*%D13*X0Y0D03*%LR0*%%LPD*%" + far_pad,
       {"CH LAYER  101 ;"},
       2000.0 - 400.0},
      {"a stroke of a square aperture, as the area it sweeps",
       "%ADD14R,0.02X0.02*%D14*X0Y0D02*X1000Y0D01*%LPC*%D10*X500Y0D03*%LPD*%" + far_pad,
       {"CH LAYER  1 ;"},
       120.0 * 20.0 - kPi * 100.0},
      {"a dark draw after a clear one starts where the clear one ended",
       "%ADD15C,0.01*%D15*X0Y3000D02*X1000Y3000D01*%LPC*%X1000Y5000D01*%LPD*%X2000Y5000D01*" +
           far_pad,
       {"CH LAYER  1 ;"},
       // the first wire without its round end, a square of 5 by 5 mils and a quarter of its
       // round end's circle
       1000.0 + kPi * 25.0 - kPi * 25.0 / 2.0 - 25.0 - kPi * 25.0 / 4.0,
       "WIRE  10.0000 (   100.000    500.000) (   200.00    500.00)\r\n"},
  };
  TempDir dir;
  dir.Write("FAR.GBX", header + far_pad + "M02*\n");
  ASSERT_EQ(Convert(dir, {"FAR.GBX"}).exit_status, 0);
  const std::string far_pad_script = dir.Read("GBR-GBX.SCR");
  const std::string far_pad_line = "CIRCLE 0 (  5000.00   5000.00) (  5025.00   5000.00);";
  ASSERT_NE(far_pad_script.find(far_pad_line), std::string::npos) << far_pad_script;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dir.Write("C.GBX", header + c.body + "M02*\n");
    const BinaryRun run = Convert(dir, {"C.GBX"});
    ASSERT_EQ(run.exit_status, 0) << run.output;
    const std::string script = dir.Read("GBR-GBX.SCR");
    EXPECT_EQ(Count(script, far_pad_line), 1U) << script;
    std::size_t at = 0;
    for (const std::string& layer : c.layers) {
      at = script.find(layer + "\r\nPOLYGON", at);
      EXPECT_NE(at, std::string::npos) << layer << script;
    }
    EXPECT_NEAR(PolygonArea(script), c.area, c.area * 0.005) << script;
    EXPECT_NE(script.find(c.line), std::string::npos) << script;
    EXPECT_NE(run.output.find("0 warnings\n"), std::string::npos) << run.output;
  }
}

// An arc that ends a little farther from its centre than it starts (within the reader's
// allowance, so without a warning) is cut by a clear pad that only its round end reaches.
TEST(ScriptPlotter, AClearPadCutsTheEndOfAnArcOffItsCircle) {
  TempDir dir;
  dir.Write("A.GBX",
            "%FSLAX24Y24*%%MOIN*%%ADD10C,0.02*%G75*D10*X10000Y0D02*G03X0Y10080I-10000J0D01*"
            "%LPC*%X0Y10250D03*%LPD*%M02*\n");
  const BinaryRun run = Convert(dir, {"A.GBX"});
  ASSERT_EQ(run.exit_status, 0) << run.output;
  EXPECT_NE(run.output.find("0 warnings\n"), std::string::npos) << run.output;
  const std::string script = dir.Read("GBR-GBX.SCR");
  EXPECT_EQ(script.find(" +90 ("), std::string::npos) << script;  // the arc drawn whole
  EXPECT_NE(script.find("POLYGON"), std::string::npos) << script;
}

// A clear object that overlaps no dark object before it changes nothing the script draws, even
// between the draws of one wire.
TEST(ScriptPlotter, ClearObjectsThatCutNothingChangeNothing) {
  const std::string darks =
      "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%%ADD11R,0.05X0.03*%%ADD12C,0.05X0.02*%"
      "D10*X0Y0D02*X1000Y0D01*X1000Y1000D01*G03X0Y1000I-500J0D01*G01*D11*X3000Y0D03*"
      "D12*X5000Y0D03*G36*X6000Y0D02*X7000Y0D01*X7000Y1000D01*G37*";
  TempDir without;
  TempDir with;
  without.Write("B.GBX", darks + "D10*X0Y2000D02*X1000Y2000D01*M02*\n");
  // Clear flashes of the apertures in use: a selection would write a line of its own.
  with.Write("B.GBX", darks +
                          "%LPC*%X9000Y9000D03*%LPD*%D10*X0Y2000D02*X1000Y2000D01*"
                          "%LPC*%X0Y-200D03*%LPD*%M02*\n");
  ASSERT_EQ(Convert(without, {"B.GBX"}).exit_status, 0);
  const BinaryRun run = Convert(with, {"B.GBX"});
  ASSERT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(with.Read("GBR-GBX.SCR"), without.Read("GBR-GBX.SCR"));
  EXPECT_NE(run.output.find("2 objects of clear polarity cut out what was drawn before them"),
            std::string::npos)
      << run.output;
}

// A region of `teeth` thin teeth on a spine, a million units (an inch in 2.6) long, upright or
// lying: two such regions of 600 teeth cross one another 1,440,000 times.
std::string CombRegion(int teeth, bool upright) {
  std::string region = "G36*";
  const int pitch = 1'000'000 / teeth;
  bool first = true;
  for (int k = 0; k < teeth; ++k) {
    const int at = k * pitch;
    for (const auto& [along, across] :
         {std::pair{at, 0}, {at, 1'000'000}, {at + pitch / 4, 1'000'000}, {at + pitch / 4, 0}}) {
      const int x = upright ? along : across;
      const int y = upright ? across : along;
      region += "X" + std::to_string(x) + "Y" + std::to_string(y) + (first ? "D02*" : "D01*");
      first = false;
    }
  }
  return region + (upright ? "X1000000Y-1D01*X0Y0D01*G37*" : "X-1Y1000000D01*X0Y0D01*G37*");
}

// A file that would make the image's work without end is refused with the bound it passes, and
// leaves no script: a few bytes whose step and repeat makes clear objects (or those of a negative
// image) without end, or two outlines of a few thousand vertices that cross each other more than
// a million times, which would take the clipping gigabytes.
TEST(ScriptPlotter, ImagesBeyondTheirBoundsAreRefused) {
  const std::string header = "%FSLAX24Y24*%%MOIN*%";
  const std::string repeated = "%SRX400Y400I0.01J0.01*%D10*X0Y0D03*%SR*%M02*\n";
  const std::string combs = "%FSLAX26Y26*%%MOIN*%%ADD10C,0.01*%D10*" + CombRegion(600, true);
  struct Case {
    const char* label;
    std::string file;
    const char* refusal;  // after "line 1: "
  };
  const Case cases[] = {
      {"clear objects without end", header + "%ADD10C,1.0*%%LPC*%" + repeated,
       "the objects of clear polarity have more than 8000000 vertices"},
      {"a negative image's objects without end", header + "%IPNEG*%%ADD10C,1.0*%" + repeated,
       "the objects of the negative image have more than 8000000 vertices"},
      {"a clear comb across a dark one", combs + "%LPC*%" + CombRegion(600, false) + "M02*\n",
       "the outlines to join or cut cross one another more than 1000000 times at once"},
      {"two combs across in a negative image",
       "%IPNEG*%" + combs + CombRegion(600, false) + "M02*\n",
       "the outlines to join or cut cross one another more than 1000000 times at once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.Write("H.GBX", c.file);
    const BinaryRun run = Convert(dir, {"H.GBX"});
    EXPECT_EQ(run.exit_status, 1) << run.output;
    EXPECT_NE(
        run.output.find(std::string("vortaniq: H.GBX: not converted: line 1: ") + c.refusal + "\n"),
        std::string::npos)
        << run.output;
    EXPECT_FALSE(dir.Exists("GBR-GBX.SCR"));
  }
}

// An arc about its own start back to it (G75, I0J0) is a circle of no radius: it paints the
// aperture at that point, as a draw of zero length does; an arc of some radius stays a curve.
TEST(ScriptPlotter, ArcsOfNoRadiusPaintTheAperture) {
  struct Case {
    const char* label;
    const char* body;
    const char* drawn;  // a line of the script
    const char* summary;
  };
  const Case cases[] = {
      {"a round aperture, as its flash", "%ADD10C,0.013*%D10*X1000Y2000D02*G03X1000Y2000I0J0D01*",
       "CIRCLE 0 (   100.00    200.00) (   106.50    200.00);", "0 arcs, 1 flash"},
      {"a rectangle, as its flash and without a warning",
       "%ADD10R,0.02X0.01*%D10*X1000Y2000D02*G02X1000Y2000I0J0D01*",
       "RECT (    90.00    195.00) (   110.00    205.00);",
       "0 arcs, 1 flash, 0 regions, 0 labels, 0 warnings"},
      {"a full circle of some radius, as two halves",
       "%ADD10C,0.013*%D10*X1000Y2000D02*G03X1000Y2000I100J0D01*", " +180 (   120.00    200.00)",
       "1 arc, 0 flashes"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dir.Write("A.GBX", std::string("%FSLAX24Y24*%%MOIN*%G75*") + c.body + "G01*M02*\n");
    const BinaryRun run = Convert(dir, {"A.GBX"});
    ASSERT_EQ(run.exit_status, 0) << run.output;
    const std::string script = dir.Read("GBR-GBX.SCR");
    EXPECT_NE(script.find(c.drawn), std::string::npos) << script;
    EXPECT_NE(run.output.find(c.summary), std::string::npos) << run.output;
  }
}

// A negative image: every warning is told once, though the file is read twice; --clear-layer
// changes nothing, the clear objects being dark in it.
TEST(ScriptPlotter, NegativeImages) {
  const std::string negative =
      "%FSLAX24Y24*%%MOIN*%%IPNEG*%%ADD10R,0.1X0.05*%D10*X0Y0D03*G99*%LPC*%X2000Y0D03*%LPD*%"
      "G98*X4000Y0D03*M02*\n";
  TempDir dir;
  dir.Write("N.GBX", negative);
  const BinaryRun run = Convert(dir, {"N.GBX"});
  ASSERT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(Count(run.output, "unknown G code"), 2U) << run.output;
  EXPECT_NE(run.output.find("2 warnings"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("clear polarity"), std::string::npos) << run.output;
  const std::string script = dir.Read("GBR-GBX.SCR");
  // The rectangle between the two pads, the clear pad in it dark again.
  EXPECT_EQ(Count(script, "POLYGON"), 1U) << script;
  EXPECT_EQ(Count(script, "RECT"), 0U) << script;

  TempDir layered_dir;
  layered_dir.Write("N.GBX", negative);
  const BinaryRun layered = Convert(layered_dir, {"--clear-layer", "7", "N.GBX"});
  ASSERT_EQ(layered.exit_status, 0) << layered.output;
  EXPECT_EQ(layered_dir.Read("GBR-GBX.SCR"), script);

  // The dark rest lies within the objects' extent, wherever they lie: two pads of 100 x 50 mils
  // an inch from the origin, 400 mils apart, leave 500 x 50 less the two.
  TempDir far_dir;
  far_dir.Write("N.GBX",
                "%FSLAX24Y24*%%MOIN*%%IPNEG*%%ADD10R,0.1X0.05*%D10*X10000Y10000D03*"
                "X14000Y10000D03*M02*\n");
  ASSERT_EQ(Convert(far_dir, {"N.GBX"}).exit_status, 0);
  EXPECT_NEAR(PolygonArea(far_dir.Read("GBR-GBX.SCR")), 15000.0, 150.0);

  // Without objects the image has no extent: nothing is dark, and nothing is drawn.
  TempDir empty_dir;
  empty_dir.Write("N.GBX", "%FSLAX24Y24*%%MOIN*%%IPNEG*%%ADD10C,0.01*%M02*\n");
  const BinaryRun empty = Convert(empty_dir, {"N.GBX"});
  ASSERT_EQ(empty.exit_status, 0) << empty.output;
  EXPECT_EQ(Count(empty_dir.Read("GBR-GBX.SCR"), "POLYGON"), 0U);
}

}  // namespace
}  // namespace vortaniq::testing
