#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "excellon/recording_sink.h"

namespace vortaniq::excellon {
namespace {

using testing::ExpectPoint;
using testing::Read;
using testing::ReadFixture;

constexpr double kMilsPerMm = 1000.0 / 25.4;

Point Mm(double x, double y) { return {x * kMilsPerMm, y * kMilsPerMm}; }

// KiCad: attributes in comments, METRIC with decimal points, a routed oval hole, T0 at the end.
TEST(DrillConstructsTest, KiCadFile) {
  const auto sink = ReadFixture("kicad_pth.drl");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.tools.size(), 3u);
  const double diameters[] = {0.4, 1.0, 0.8};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(sink.tools[k].tool, static_cast<int>(k) + 1);
    EXPECT_NEAR(sink.tools[k].diameter, diameters[k] * kMilsPerMm, 1e-9);
    EXPECT_EQ(sink.tools[k].line, 10 + 2 * static_cast<int>(k));
  }
  ASSERT_EQ(sink.attributes.size(), 7u);
  EXPECT_EQ(sink.attributes[0].name, "FORMAT");
  EXPECT_EQ(sink.attributes[3].name, "TF.FileFunction");
  EXPECT_EQ(sink.attributes[3].value, "Plated,1,2,PTH");
  EXPECT_EQ(sink.attributes[3].line, 6);
  EXPECT_EQ(sink.attributes[4].name, "TA.AperFunction");
  EXPECT_EQ(sink.attributes[4].value, "Plated,PTH,ViaDrill");
  EXPECT_EQ(sink.HitsPerTool(), (std::map<int, int>{{1, 2}, {2, 3}, {3, 1}}));
  ExpectPoint(sink.hits[0].at, Mm(101.6, -50.8), 1e-9);
  ExpectPoint(sink.hits[5].at, Mm(125.0, -70.0), 1e-9);
  ASSERT_EQ(sink.slots.size(), 1u);
  EXPECT_EQ(sink.slots[0].kind, SlotKind::kRouted);
  EXPECT_EQ(sink.slots[0].tool, 3);
  EXPECT_NEAR(sink.slots[0].diameter, 0.8 * kMilsPerMm, 1e-9);
  ExpectPoint(sink.slots[0].start, Mm(120.0, -70.0), 1e-9);
  ExpectPoint(sink.slots[0].end, Mm(120.0, -72.0), 1e-9);
  EXPECT_EQ(sink.ends, std::vector<EndReason>{EndReason::kM30});
  EXPECT_EQ(sink.end_line, 33);
}

// Altium: CR LF, ";FILE_FORMAT=2:5" with INCH,LZ, ";TYPE=NON_PLATED", G85 slots.
TEST(DrillConstructsTest, AltiumFile) {
  const auto sink = ReadFixture("altium_npth.txt");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.attributes.size(), 3u);
  EXPECT_EQ(sink.attributes[2].name, "TYPE");
  EXPECT_EQ(sink.attributes[2].value, "NON_PLATED");
  ASSERT_EQ(sink.tools.size(), 2u);
  EXPECT_DOUBLE_EQ(sink.tools[0].diameter, 125.0);
  EXPECT_DOUBLE_EQ(sink.tools[1].diameter, 31.5);
  ASSERT_EQ(sink.hits.size(), 3u);
  ExpectPoint(sink.hits[0].at, {1250, 1250});
  ExpectPoint(sink.hits[1].at, {3750, 1250});
  ExpectPoint(sink.hits[2].at, {3750, 3750});
  ASSERT_EQ(sink.slots.size(), 2u);
  EXPECT_EQ(sink.slots[0].kind, SlotKind::kG85);
  EXPECT_EQ(sink.slots[0].tool, 2);
  EXPECT_DOUBLE_EQ(sink.slots[0].diameter, 31.5);
  ExpectPoint(sink.slots[0].start, {2000, 1000});
  ExpectPoint(sink.slots[0].end, {2500, 1000});
  ExpectPoint(sink.slots[1].start, {3000, 2000});
  ExpectPoint(sink.slots[1].end, {3000, 2500});
}

// EAGLE's CAM job: "%" before M48, M72 for inches, leading zeros left out.
TEST(DrillConstructsTest, EagleFile) {
  const auto sink = ReadFixture("eagle.drd");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.tools.size(), 2u);
  EXPECT_DOUBLE_EQ(sink.tools[0].diameter, 23.6);
  ASSERT_EQ(sink.hits.size(), 4u);
  ExpectPoint(sink.hits[0].at, {935, 230});
  ExpectPoint(sink.hits[2].at, {1035, 330});
  ExpectPoint(sink.hits[3].at, {50, -125});
  EXPECT_EQ(sink.hits[3].tool, 2);
  EXPECT_DOUBLE_EQ(sink.hits[3].diameter, 39.4);
}

TEST(DrillConstructsTest, ToolSelectionAndDefinitionForms) {
  struct Case {
    const char* label;
    const char* body;
    int tool;
    double diameter;  // mils
  };
  const Case cases[] = {
      {"T01", "T01\nX1.0Y1.0\n", 1, 31.5},
      {"T1", "T1\nX1.0Y1.0\n", 1, 31.5},
      {"T002", "T002\nX1.0Y1.0\n", 2, 40.0},
      {"defined in the body", "T03C0.05\nX1.0Y1.0\n", 3, 50.0},
      {"redefined in the body", "T2C0.06F200S100\nX1.0Y1.0\n", 2, 60.0},
      {"other parameters first", "T4F200S100B5H300Z-0.1C0.07\nX1.0Y1.0\n", 4, 70.0},
      {"a diameter without a point", "T5C2\nX1.0Y1.0\n", 5, 2000.0},
      {"a selection and its hole in one line", "T2X1.0Y1.0\n", 2, 40.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(std::string("M48\nINCH\nT1C0.0315\nT2C0.040\n%\n") + c.body + "M30\n");
    EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    ASSERT_EQ(sink.hits.size(), 1u);
    ExpectPoint(sink.hits[0].at, {1000, 1000});
    EXPECT_EQ(sink.hits[0].tool, c.tool);
    EXPECT_DOUBLE_EQ(sink.hits[0].diameter, c.diameter);
    // The last definition of the tool is the one in force.
    double defined = 0.0;
    for (const ToolDefinition& tool : sink.tools) {
      if (tool.tool == c.tool) defined = tool.diameter;
    }
    EXPECT_DOUBLE_EQ(defined, c.diameter);
  }
}

// A header without units takes those of an M71/M72 right after it (older Mentor output), else
// the default inches at the first tool selection; the tools are reported then, once.
TEST(DrillConstructsTest, ToolsOfAHeaderWithoutUnits) {
  struct Case {
    const char* label;
    const char* text;
    double diameter;
  };
  const Case cases[] = {
      {"M71 after the header", "M48\nT01C.864\n%\nG90\nM71\nT01\nX40500Y6270\n",
       0.864 * kMilsPerMm},
      {"M72 before the header", "M72\nM48\nT01C.035\n%\nT01\nX1Y1\n", 35.0},
      {"no units at all", "M48\nT01C.035\n%\nT01\nX1Y1\nM71\n", 35.0},
      {"no header", "T1C0.028F200S100\nX002250Y002300\n", 28.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(c.text);
    EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    ASSERT_EQ(sink.tools.size(), 1u);
    EXPECT_DOUBLE_EQ(sink.tools[0].diameter, c.diameter);
    ASSERT_EQ(sink.hits.size(), 1u);
    EXPECT_DOUBLE_EQ(sink.hits[0].diameter, c.diameter);
  }
}

// G00 moves, M15 lowers the tool, G01 routes while it is down, M16/M17 lift it, G05 drills again.
TEST(DrillConstructsTest, RoutedSlots) {
  const auto sink = Read(
      "M48\nMETRIC,TZ\nT03C0.8\n%\nT03\n"
      "G00X2550Y80000\nM15\nG01Y79500\nY80500\nM16\n"
      "G01X8250Y77300\nM15\nG01X8550\nX7950\nM17\n"
      "G00X1000Y1000\nG05\nX2000\nM30\n");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  const std::pair<Point, Point> expected[] = {{Mm(2.55, 80.0), Mm(2.55, 79.5)},
                                              {Mm(2.55, 79.5), Mm(2.55, 80.5)},
                                              {Mm(8.25, 77.3), Mm(8.55, 77.3)},
                                              {Mm(8.55, 77.3), Mm(7.95, 77.3)}};
  ASSERT_EQ(sink.slots.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(sink.slots[k].kind, SlotKind::kRouted);
    EXPECT_NEAR(sink.slots[k].diameter, 0.8 * kMilsPerMm, 1e-9);
    ExpectPoint(sink.slots[k].start, expected[k].first, 1e-9);
    ExpectPoint(sink.slots[k].end, expected[k].second, 1e-9);
  }
  ASSERT_EQ(sink.hits.size(), 1u);
  ExpectPoint(sink.hits[0].at, Mm(2.0, 1.0), 1e-9);
}

TEST(DrillConstructsTest, G85Slots) {
  struct Case {
    const char* label;
    const char* body;
    Point start;
    Point end;
  };
  const Case cases[] = {
      {"both ends", "X1.0Y2.0G85X3.0Y4.0\n", {1000, 2000}, {3000, 4000}},
      {"the end's Y kept from the start", "X1.0Y2.0G85X3.0\n", {1000, 2000}, {3000, 2000}},
      {"from the point before", "X0.5Y0.5\nG85X1.5\n", {500, 500}, {1500, 500}},
      {"incremental: the end from the start", "G91\nX1.0Y1.0G85X0.5\n", {1000, 1000}, {1500, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink =
        Read(std::string("M48\nINCH\nT1C0.03\n%\nT1\n") + c.body + "G90\nX0.1\nM30\n");
    EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    ASSERT_EQ(sink.slots.size(), 1u);
    EXPECT_EQ(sink.slots[0].kind, SlotKind::kG85);
    ExpectPoint(sink.slots[0].start, c.start);
    ExpectPoint(sink.slots[0].end, c.end);
    // The slot's end is the current point; no hole at either end.
    ASSERT_FALSE(sink.hits.empty());
    ExpectPoint(sink.hits.back().at, {100, c.end.y});
  }
}

TEST(DrillConstructsTest, RepeatsDrillCopiesAtTheirSteps) {
  struct Case {
    const char* label;
    const char* body;
    std::vector<Point> holes;
  };
  const Case cases[] = {
      {"R3 along X",
       "X1.0Y1.0\nR3X0.1\n",
       {{1000, 1000}, {1100, 1000}, {1200, 1000}, {1300, 1000}}},
      {"both steps, Y first", "X1.0Y1.0\nR2Y-0.5X0.2\n", {{1000, 1000}, {1200, 500}, {1400, 0}}},
      {"R0", "X1.0Y1.0\nR0X0.1\n", {{1000, 1000}}},
      {"the last copy is the current point",
       "X1.0Y1.0\nR2X0.1\nY2.0\n",
       {{1000, 1000}, {1100, 1000}, {1200, 1000}, {1200, 2000}}},
      {"a hole and its copies in one line", "X1.0Y1.0R1Y0.1\n", {{1000, 1000}, {1000, 1100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(std::string("M48\nINCH\nT1C0.03\n%\nT1\n") + c.body + "M30\n");
    EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    ASSERT_EQ(sink.hits.size(), c.holes.size());
    for (std::size_t k = 0; k < c.holes.size(); ++k) {
      SCOPED_TRACE(k);
      ExpectPoint(sink.hits[k].at, c.holes[k], 1e-9);
    }
  }
}

TEST(DrillConstructsTest, CommentsAndAttributes) {
  const auto sink = Read(
      ";PARTNO board\n;LEADER\n;=value\nM48\n;TYPE=PLATED\n; #@! "
      "TF.FileFunction,NonPlated,1,2,NPTH\n"
      "(a comment alone)\nINCH ; the units\nT1C0.03(drill)\n%\n"
      "T1\nX1.0(between)Y2.0\nX3.0Y4.0;after\n; X5.0Y5.0\n(X6.0)\nM30\n");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  ASSERT_EQ(sink.attributes.size(), 2u);
  EXPECT_EQ(sink.attributes[0].name, "TYPE");
  EXPECT_EQ(sink.attributes[0].value, "PLATED");
  EXPECT_EQ(sink.attributes[0].line, 5);
  EXPECT_EQ(sink.attributes[1].name, "TF.FileFunction");
  EXPECT_EQ(sink.attributes[1].value, "NonPlated,1,2,NPTH");
  ASSERT_EQ(sink.hits.size(), 2u);
  ExpectPoint(sink.hits[0].at, {1000, 2000});
  ExpectPoint(sink.hits[1].at, {3000, 4000});
  EXPECT_DOUBLE_EQ(sink.hits[0].diameter, 30.0);
}

TEST(DrillConstructsTest, TheEndComesOnce) {
  struct Case {
    const char* label;
    const char* text;
    EndReason reason;
    int line;
    std::size_t hits;
  };
  const Case cases[] = {
      {"M30 ends the reading", "M48\nINCH\n%\nX1.0\nM30\nX2.0\nM30\n", EndReason::kM30, 5, 1},
      {"M00 too", "X1.0\nM00\nX2.0\n", EndReason::kM00, 2, 1},
      {"M30 with blanks behind", "X1.0\r\nM30 \r\n", EndReason::kM30, 2, 1},
      {"the end of the input", "X1.0\nX2.0", EndReason::kEndOfInput, 2, 2},
      {"an empty file", "", EndReason::kEndOfInput, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(c.text);
    EXPECT_EQ(sink.ends, std::vector<EndReason>{c.reason});
    EXPECT_EQ(sink.end_line, c.line);
    EXPECT_EQ(sink.hits.size(), c.hits);
  }
}

// Lines that change nothing of the holes are passed over without a word.
TEST(DrillConstructsTest, MachineSettingsPassSilently) {
  const char* const lines[] = {"VER,1",     "FMAT,1", "FMAT,2",   "ATC,ON",
                               "R,H",       "/",      "ICI,OFF",  "M47,Operator, load the board",
                               "%",         "G40",    "F200S100", "M06",
                               "DETECT,ON", "G90"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const auto sink =
        Read(std::string("M48\nINCH\nT1C0.03\n") + line + "\n%\nT1\n" + line + "\nX1.0Y1.0\nM30\n");
    EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    EXPECT_EQ(sink.hits.size(), 1u);
  }
}

// What cannot be used is a warning naming its line, as written; the reading goes on.
TEST(DrillConstructsTest, LinesThatCannotBeUsedAreWarnings) {
  struct Case {
    const char* label;
    const char* body;  // after a header with T1, T1 selected
    const char* message;
    int line;  // of the warning, counted from the body's first line
    std::size_t hits;
  };
  const Case cases[] = {
      {"an unknown command", "FOO,1\nX1.0\n", "not a drill command", 1, 1},
      {"text", "hello there\nX1.0\n", "not a drill command", 1, 1},
      {"an unknown G code", "G04X1.0\n", "G4 is not read", 1, 1},
      {"an unknown M code", "M99\nX1.0\n", "M99 is not read", 1, 1},
      {"drilled text", "M97,ABC\nX1.0\n", "text drilled as holes", 1, 1},
      {"a broken number", "X1.2.3\nX1.0\n", "X is not a number", 1, 1},
      {"a coordinate without digits", "Y-\n", "Y is not a number", 1, 0},
      {"an unknown letter", "Q5\n", "the letter Q", 1, 0},
      {"a G code without its number", "X1.0G\n", "G code without its number", 1, 0},
      {"an M code without its number", "X1.0M\n", "M code without its number", 1, 0},
      {"a repeat without its count", "X1.0\nR\n", "without its count", 2, 1},
      {"a tool without a definition", "T7\nX1.0\nX2.0\n", "T7 has no diameter", 2, 2},
      {"no tool", "T0\nX1.0\n", "no tool selected", 2, 1},
      {"a tool number too large", "T12345\nX1.0\n", "T0 to T9999", 1, 1},
      {"a negative diameter", "T1C-1\nX1.0\n", "diameter is not a number", 1, 1},
      {"units with an unknown field", "INCH,XZ\nX1.0\n", "field \"XZ\"", 1, 1},
      {"digits without decimals", "INCH,00.\nX1.0\n", "field \"00.\"", 1, 1},
      {"an unknown FMAT", "FMAT,3\nX1.0\n", "FMAT other than 1 or 2", 1, 1},
      {"an arc while routing", "G00X0Y0\nM15\nG02X1.0Y1.0A1.0\n", "circular routes", 3, 0},
      {"a repeat while routing", "G00X0Y0\nR2X1.0\n", "while routing", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(std::string("M48\nINCH\nT1C0.03\n%\nT1\n") + c.body + "M30\n");
    ASSERT_EQ(sink.warnings.size(), 1u) << sink.WarningList();
    EXPECT_NE(sink.warnings[0].message.find(c.message), std::string::npos) << sink.WarningList();
    EXPECT_EQ(sink.warnings[0].line, c.line + 5);
    EXPECT_EQ(sink.hits.size(), c.hits);
  }
}

// Older files leave out the "%": the first hole or tool selection ends the header.
TEST(DrillConstructsTest, AHeaderLeftOpenEndsAtTheFirstHole) {
  const auto sink = Read("M48\nINCH,TZ\nT1C0.03\nT2C0.04\nT2\nX1000\nT1\nX2000\nM30\n");
  ASSERT_EQ(sink.warnings.size(), 1u) << sink.WarningList();
  EXPECT_EQ(sink.warnings[0].line, 5);
  EXPECT_EQ(sink.warnings[0].text, "T2");
  EXPECT_TRUE(sink.Warned("without % or M95"));
  ASSERT_EQ(sink.hits.size(), 2u);
  EXPECT_DOUBLE_EQ(sink.hits[0].diameter, 40.0);
  EXPECT_DOUBLE_EQ(sink.hits[1].diameter, 30.0);
}

// The header may be ended by M95, and may come again (ekf2's Mentor output).
TEST(DrillConstructsTest, HeaderEndsAndRepeats) {
  const auto sink = Read(
      "G90\nM72\nM48\nT0C0.006\nT1C0.012\nM95\nG90\nM72\nM48\n%\nT0\nX20210Y26370\nT1\nX1\nM30\n");
  EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
  EXPECT_EQ(sink.HitsPerTool(), (std::map<int, int>{{0, 1}, {1, 1}}));
  EXPECT_DOUBLE_EQ(sink.hits[0].diameter, 6.0);
  ExpectPoint(sink.hits[0].at, {2021.0, 2637.0});
}

}  // namespace
}  // namespace vortaniq::excellon
