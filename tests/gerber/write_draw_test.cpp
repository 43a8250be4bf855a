#include "gerber/write_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gerber/gerber_fixture.h"
#include "platform/program_end.h"
#include "support/numbered_errors.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

using Lines = std::vector<std::string>;

constexpr std::int16_t kDraw1 = 1;
constexpr std::int16_t kMove2 = 2;
constexpr std::int16_t kFlash3 = 3;

class WriteDrawTest : public testing::GerberTest {
 protected:
  WriteDrawTest() {
    SetAperture(10, kDraw, 0.010F, 0.010F);
    SetAperture(11, kRound, 0.060F, 0.060F);
    SetAperture(12, kSquare, 0.010F, 0.010F);
  }
  void Block(std::int16_t op, std::int16_t ap, float x, float y) {
    WriteDraw(*state, platform, op, ap, ToInteger(state->DCode.At(ap, 0)), x, y);
  }

 private:
  static std::int16_t ToInteger(float shape) { return static_cast<std::int16_t>(shape); }
};

// The line forms, each written after the pen was put at (0, 0) or (1234.5, 2345.6).
TEST_F(WriteDrawTest, LineForms) {
  struct Case {
    const char* label;
    std::int16_t signal_names;
    std::int16_t op;
    std::int16_t ap;
    bool pen_at_point;
    Lines lines;
  };
  const Case cases[] = {
      {"move",
       0,
       kMove2,
       10,
       false,
       {";", "CH LAYER  1 ;", "WIRE  10.0000 (  1234.500   2345.600)"}},
      {"move with signal names",
       1,
       kMove2,
       10,
       false,
       {";", "CH LAYER  1 ;", "WIRE  10.0000  'SS$xxx' (  1234.500   2345.600)"}},
      {"draw continuing a line", 0, kDraw1, 10, false, {" (  1234.50   2345.60)"}},
      {"draw of zero length", 0, kDraw1, 10, true, {";", "WIRE  10.0000 (  1234.50   2345.60)"}},
      {"draw of zero length with signal names",
       1,
       kDraw1,
       10,
       true,
       {";", "WIRE  10.0000  'SS$xxx' (  1234.50   2345.60)"}},
      {"square draw",
       0,
       kDraw1,
       12,
       false,
       {" (  1234.50   2345.60)", "CH LAYER  101 ;",
        "RECT (  1229.50   2340.60) (  1239.50   2350.60);", "CHan LAYER  1 ;", ";",
        "WIRE  10.000"}},
      {"square move",
       0,
       kMove2,
       12,
       false,
       {";", "CH LAYER  101 ;", "RECT (  1229.50   2340.60) (  1239.50   2350.60);",
        "Chang WIDTH  10.0000;", ";", "CH LAYER  1 ;", "WIRE  10.0000 (  1234.500   2345.600)"}},
      {"flash",
       0,
       kFlash3,
       11,
       false,
       {"CH LAYER  101 ;", "CIRCLE 0 (  1234.50   2345.60) (  1264.50   2345.60);"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state->SignalNames = c.signal_names;
    state->LastX = c.pen_at_point ? 1234.5F : 0.0F;
    state->LastY = c.pen_at_point ? 2345.6F : 0.0F;
    state->Wire = ProgramState::OpenWire::kOpen;  // as a draw before left it
    OpenScript();
    Block(c.op, c.ap, 1234.5F, 2345.6F);
    EXPECT_EQ(ClosedScriptLines(), c.lines);
  }
}

TEST_F(WriteDrawTest, ATraceIsOneWireCommandAndADotBecomesALabel) {
  state->CurrentLine = "X013000Y023456D01*";
  OpenScript();
  Block(kMove2, 10, 1234.5F, 2345.6F);
  Block(kDraw1, 10, 1300.0F, 2345.6F);
  Block(kDraw1, 10, 1300.0F, 2400.0F);
  Block(kDraw1, 10, 1300.0F, 2400.0F);  // a dot at the end of the trace
  EXPECT_EQ(
      ClosedScriptLines(),
      (Lines{";", "CH LAYER  1 ;", "WIRE  10.0000 (  1234.500   2345.600) (  1300.00   2345.60)",
             " (  1300.00   2400.00)", ";", "WIRE  10.0000 (  1300.00   2400.00)"}));
  ASSERT_EQ(state->LabelCount, 1.0F);
  EXPECT_EQ(state->LabelX[1], 1300.0F);
  EXPECT_EQ(state->LabelY[1], 2400.0F);
  EXPECT_EQ(state->LabelText[1], "X013000Y023456D01*");
}

// The layer change of a flash would otherwise stand among the points of the move's wire.
TEST_F(WriteDrawTest, AFlashEndsTheLineThatAMoveLeftOpen) {
  OpenScript();
  Block(kMove2, 11, 1234.5F, 2345.6F);
  Block(kFlash3, 11, 1234.5F, 2345.6F);
  Block(kMove2, 11, 100.0F, 200.0F);
  Block(kDraw1, 11, 100.0F, 300.0F);
  Block(kFlash3, 11, 100.0F, 300.0F);
  EXPECT_EQ(ClosedScriptLines(),
            (Lines{";", "CH LAYER  1 ;", "WIRE  60.0000 (  1234.500   2345.600);",
                   "CH LAYER  101 ;", "CIRCLE 0 (  1234.50   2345.60) (  1264.50   2345.60);", ";",
                   "CH LAYER  1 ;", "WIRE  60.0000 (   100.000    200.000) (   100.00    300.00)",
                   "CH LAYER  101 ;", "CIRCLE 0 (   100.00    300.00) (   130.00    300.00);"}));
}

TEST_F(WriteDrawTest, TheFirstDrawToTheOriginIsADotAndAFlashLeavesThePen) {
  OpenScript();
  Block(kDraw1, 10, 0.0F, 0.0F);
  EXPECT_EQ(state->LabelCount, 1.0F);
  Block(kMove2, 10, 100.0F, 200.0F);
  Block(kFlash3, 11, 500.0F, 500.0F);
  EXPECT_EQ(state->LastX, 100.0F);
  EXPECT_EQ(state->LastY, 200.0F);
  Block(kDraw1, 10, 100.0F, 200.0F);
  EXPECT_EQ(state->LabelCount, 2.0F);
}

TEST_F(WriteDrawTest, TheTwoThousandAndFirstLabelIsSubscriptOutOfRange) {
  state->LabelCount = 1999.0F;
  OpenScript();
  Block(kDraw1, 10, 0.0F, 0.0F);
  EXPECT_EQ(state->LabelCount, 2000.0F);
  // The last entry is kept as every other.
  EXPECT_EQ(state->LabelX.at(2000), 0.0F);
  EXPECT_EQ(state->LabelY.at(2000), 0.0F);
  EXPECT_EQ(state->LabelText.at(2000), state->CurrentLine);
  EXPECT_ERROR(9, Block(kDraw1, 10, 0.0F, 0.0F));
  EXPECT_EQ(state->LabelCount, 2000.0F);
}

TEST_F(WriteDrawTest, AnUnknownOperationCodeEndsTheProgramAndClosesTheFiles) {
  for (const std::int16_t op : {std::int16_t{0}, std::int16_t{4}, std::int16_t{-1}}) {
    SCOPED_TRACE(op);
    OpenScript();
    WriteItems(channels.Output(2)).Text("WIRE");  // left open, as a move leaves it
    try {
      Block(op, 10, 1.0F, 2.0F);
      ADD_FAILURE() << "the program must end";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, ExitStatus::kFailure);
      // What the command line reports.
      EXPECT_EQ(end.reason, "an operation code other than D01, D02 and D03");
    }
    EXPECT_FALSE(channels.IsOpen(2));
    EXPECT_EQ(dir.Read(state->ScriptFile), "WIRE");
    const Lines lines = console.TranscriptLines();
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[lines.size() - 2], "Blendenfunktion nicht bekannt.");
    EXPECT_EQ(lines.back(), "Mal bei Gerber fragen was dieser Code fuer eine Funktion hat.");
  }
}

TEST_F(WriteDrawTest, AnApertureBeyondTheTableIsSubscriptOutOfRange) {
  OpenScript();
  EXPECT_ERROR(9, WriteDraw(*state, platform, kDraw1, 501, kDraw, 0.0F, 0.0F));
}

}  // namespace
}  // namespace vortaniq
