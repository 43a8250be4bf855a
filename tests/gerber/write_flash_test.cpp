#include "gerber/write_flash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gerber/gerber_fixture.h"
#include "platform/program_end.h"
#include "support/numbered_errors.h"

namespace vortaniq {
namespace {

using Lines = std::vector<std::string>;

class WriteFlashTest : public testing::GerberTest {
 protected:
  // The script lines of one flash of D20 at (1500, 2500).
  Lines Flash(ApertureShape shape, float size_x, float size_y) {
    SetAperture(20, shape, size_x, size_y);
    OpenScript();
    WriteFlash(*state, platform, 20, 1500.0F, 2500.0F);
    return ClosedScriptLines();
  }
};

TEST_F(WriteFlashTest, EveryShapeWritesItsLines) {
  struct Case {
    const char* label;
    ApertureShape shape;
    float size_x;
    float size_y;
    Lines lines;
  };
  const Case cases[] = {
      {"round", kRound, 0.060F, 0.060F, {"CIRCLE 0 (  1500.00   2500.00) (  1530.00   2500.00);"}},
      {"draw aperture flashed as a circle",
       kDraw,
       0.010F,
       0.010F,
       {"CIRCLE 0 (  1500.00   2500.00) (  1505.00   2500.00);"}},
      {"rectangle",
       kRectangle,
       0.080F,
       0.040F,
       {"RECT (  1460.00   2480.00) (  1540.00   2520.00);"}},
      {"rectangle of zero height",
       kRectangle,
       0.080F,
       0.0F,
       {"RECT (  1460.00   2500.00) (  1540.00   2500.00);"}},
      {"square", kSquare, 0.060F, 0.060F, {"RECT (  1470.00   2470.00) (  1530.00   2530.00);"}},
      {"square ignores its Y size",
       kSquare,
       0.060F,
       0.100F,
       {"RECT (  1470.00   2470.00) (  1530.00   2530.00);"}},
      {"octagon",
       kOctagon,
       0.060F,
       0.060F,
       {";", "WIRE 0 (  1513.00   2530.00) (  1530.00   2513.00)", "(  1530.00   2487.00)",
        "(  1513.00   2470.00)", "(  1487.00   2470.00)", "(  1470.00   2487.00)",
        "(  1470.00   2513.00)", "(  1487.00   2530.00)", "(  1513.00   2530.00);"}},
      {"wide oval",
       kOval,
       0.080F,
       0.040F,
       {"WIRE 0.05 (  1528.00   2520.00) (  1540.00   2508.00)", "(  1540.00   2492.00)",
        "(  1528.00   2480.00)", "(  1472.00   2480.00)", "(  1460.00   2492.00)",
        "(  1460.00   2508.00)", "(  1472.00   2520.00)", "(  1528.00   2520.00);"}},
      {"tall oval",
       kOval,
       0.040F,
       0.080F,
       {"WIRE 0.02 (  1508.00   2540.00) (  1520.00   2528.00)", "(  1520.00   2472.00)",
        "(  1508.00   2460.00)", "(  1492.00   2460.00)", "(  1480.00   2472.00)",
        "(  1480.00   2528.00)", "(  1492.00   2540.00)", "(  1508.00   2540.00);"}},
      // Equal half sizes are not "wider than tall".
      {"round oval",
       kOval,
       0.040F,
       0.040F,
       {"WIRE 0.02 (  1508.00   2520.00) (  1520.00   2514.00)", "(  1520.00   2486.00)",
        "(  1508.00   2480.00)", "(  1492.00   2480.00)", "(  1480.00   2486.00)",
        "(  1480.00   2514.00)", "(  1492.00   2520.00)", "(  1508.00   2520.00);"}},
      {"annulus",
       kAnnulus,
       0.060F,
       0.060F,
       {"Text 'ANNULUS ", "CIRCLE 0 (  1500.00   2500.00) (  1530.00   2500.00);"}},
      // The single nearest 0.065 times 500 lies just below 32.5, that of 0.075 just above 37.5.
      {"0.065 rounds down",
       kRound,
       0.065F,
       0.065F,
       {"CIRCLE 0 (  1500.00   2500.00) (  1532.00   2500.00);"}},
      {"0.075 rounds up",
       kRound,
       0.075F,
       0.075F,
       {"CIRCLE 0 (  1500.00   2500.00) (  1538.00   2500.00);"}},
      // An exact half goes to the even neighbour: 0.025 inch is 12.5 mils.
      {"half to even",
       kRectangle,
       0.025F,
       0.027F,
       {"RECT (  1488.00   2486.00) (  1512.00   2514.00);"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Flash(c.shape, c.size_x, c.size_y), c.lines);
  }
  EXPECT_EQ(console.transcript(), "");
}

TEST_F(WriteFlashTest, AnUndefinedApertureIsReportedAcknowledgedAndSkipped) {
  state->CurrentLine = "X015000Y025000D03*";
  console.Feed("ok");
  EXPECT_EQ(Flash(kNoAperture, 0.0F, 0.0F), Lines{});
  EXPECT_EQ(
      console.TranscriptLines(),
      (Lines{"GERBER-CODE=X015000Y025000D03*<",
             "BlForm% = DCode!(FahrBlende%, 0) = 0       20 ",  // zone at column 42
             "BlForm% =  0 ", "D 20 ", "Unbekannte Blitz-Blendenform / unkwon aperture shape!ok"}));
  EXPECT_EQ(console.unread_input(), 0U);
}

TEST_F(WriteFlashTest, AnUnknownShapeCodeShowsTheStoredValueAndItsRounding) {
  state->CurrentLine = "X1Y2D03*";
  state->DCode.At(30, ApertureTable::kShapeField) = 9.5F;
  console.Feed("");
  OpenScript();
  WriteFlash(*state, platform, 30, 0.0F, 0.0F);
  EXPECT_EQ(ClosedScriptLines(), Lines{});
  const Lines lines = console.TranscriptLines();
  ASSERT_GE(lines.size(), 4U);
  EXPECT_EQ(lines[1], "BlForm% = DCode!(FahrBlende%, 0) = 9.5     30 ");
  EXPECT_EQ(lines[2], "BlForm% =  10 ");
  EXPECT_EQ(lines[3], "D 30 ");
}

TEST_F(WriteFlashTest, AThermalIsMarkedAndStopsTheProgram) {
  SetAperture(20, kThermal, 0.060F, 0.060F);
  OpenScript();
  try {
    WriteFlash(*state, platform, 20, 1500.0F, 2500.0F);
    ADD_FAILURE() << "a thermal flash must stop the program";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, ExitStatus::kFailure);
    // What the command line reports.
    EXPECT_EQ(end.reason, "a THERMAL aperture of the aperture table cannot be drawn");
  }
  EXPECT_EQ(ClosedScriptLines(), Lines{"Text 'THERMAL "});
  const Lines lines = console.TranscriptLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("STOP in Zeile Keine Zeilennummer in Modul VORTANIQ an Adresse ", 0),
            0U);
}

TEST_F(WriteFlashTest, AnApertureBeyondTheTableIsSubscriptOutOfRange) {
  OpenScript();
  EXPECT_ERROR(9, WriteFlash(*state, platform, 501, 0.0F, 0.0F));
}

}  // namespace
}  // namespace vortaniq
