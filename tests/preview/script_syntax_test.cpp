// How the preview reads script text: command words in any case and abbreviated, commands over
// several lines, a command word at a line's start, quotes, comments, and the commands it does
// not draw.
#include <gtest/gtest.h>

#include <string>

#include "preview/render.h"
#include "preview/svg_probe.h"
#include "support/temp_dir.h"

namespace vortaniq::preview::testing {
namespace {

using vortaniq::testing::CrLfLines;

TEST(PreviewSyntax, CommandWordsAbbreviatedInAnyCase) {
  for (const char* change : {"CHANGE LAYER 16", "CH LAYER 16", "CHan LAYER 16", "Chang LAY 16",
                             "CHANG lay 16", "change layer 16", "CH LAYER  16 "}) {
    SCOPED_TRACE(change);
    const Rendered picture =
        Render(std::string("Grid MIL 50 ON;\n") + change + ";\nWIR 10 (0 0) (10 0);\n");
    EXPECT_EQ(LayerGroups(picture.svg), std::vector<int>{16});
    EXPECT_TRUE(picture.not_drawn.empty());
  }
}

TEST(PreviewSyntax, CommandsNotDrawnAreCountedByName) {
  const Rendered picture = Render(
      "PAD (0 0);\n"
      "SET UNDO_LOG OFF;\n"
      "WINDOW FIT;\n"
      "FROB 1 2;\n"
      "WI (0 0);\n"
      "pad (5 5);\n"
      "TEXT 'nowhere';\n"
      "CHANGE WIDTH 10 (0 0);\n"
      "CLOSE;\n"
      "CHANGE SHAPE ROUND;\n");
  EXPECT_EQ(picture.NotDrawnCount("PAD"), 2);
  EXPECT_EQ(picture.NotDrawnCount("CLOSE"), 1);
  EXPECT_EQ(picture.NotDrawnCount("FROB (unknown command)"), 1);
  EXPECT_EQ(picture.NotDrawnCount("WI (ambiguous command)"), 1);
  EXPECT_EQ(picture.NotDrawnCount("TEXT without a position"), 1);
  EXPECT_EQ(picture.NotDrawnCount("CHANGE of objects at points"), 1);
  // SET, WINDOW and CHANGE SHAPE change nothing drawn.
  EXPECT_EQ(picture.not_drawn.size(), 6U);
  EXPECT_TRUE(LayerGroups(picture.svg).empty());
}

// What the picture passes over, and how the report names what it cannot draw.
TEST(PreviewSyntax, PassedOverAndReported) {
  const Rendered picture = Render(
      "GRID MIL;\n"
      "CHANGE WIDTH 10 20;\n"
      "WIRE 10 (0 0 5) (100 0);\n"
      "LAYER 0 ZERO;\n"
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn;\n");
  EXPECT_EQ(picture.NotDrawnCount("LAYER 0 (no such layer number)"), 1);
  // A long word is named by its first 32 letters.
  EXPECT_EQ(picture.NotDrawnCount("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF... (unknown command)"), 1);
  EXPECT_EQ(picture.not_drawn.size(), 2U);
  const std::vector<Subpath> wires = StrokedSubpaths(FindGroup(picture.svg, "layer-1"), "10");
  ASSERT_EQ(wires.size(), 1U);
  ASSERT_EQ(wires[0].vertices.size(), 2U);
  EXPECT_TRUE(Near(wires[0].vertices[0].x, 0) && Near(wires[0].vertices[0].y, 0));
  EXPECT_TRUE(Near(wires[0].vertices[1].x, 100) && Near(wires[0].vertices[1].y, 0));
}

TEST(PreviewSyntax, ACommandWordAtALineStartEndsTheCommandBefore) {
  // The converter's square apertures: the wire's points run over several lines, and a layer
  // change follows without a ";" before it.
  const Rendered picture = Render(CrLfLines({
      "Grid MIL 50 ON;",
      "LAYER 101 PAD1;",
      "WIRE  10.0000 (  1000.000   1000.000) (  2000.00   1000.00)",
      " (  2000.00   2000.00)",
      "CH LAYER  101 ;",
      "RECT (  1960.00   1960.00) (  2040.00   2040.00);",
      "CHan LAYER  1 ;",
      ";",
      "WIRE  10.000",
      " (  3000.00   2000.00)",
      " (  3000.00   3000.00)",
      "WIRE 10 (0 0) (0 100) \\",
      "LAYER 16",
      ";",
  }));
  const std::vector<Subpath> wires = StrokedSubpaths(FindGroup(picture.svg, "layer-1"), "10");
  ASSERT_EQ(wires.size(), 3U);
  EXPECT_EQ(wires[0].vertices.size(), 3U);
  EXPECT_EQ(wires[1].vertices.size(), 2U);
  EXPECT_EQ(wires[2].vertices.size(), 2U);
  EXPECT_EQ(FilledSubpaths(FindGroup(picture.svg, "layer-101"), "a").size(), 1U);
  // After "\" the next line's first word is no command: LAYER 16 is a parameter of the last
  // WIRE, which the wire passes by, and no layer 16 is drawn.
  EXPECT_TRUE(FindGroup(picture.svg, "layer-16").elements.empty());
  EXPECT_TRUE(picture.not_drawn.empty());
}

TEST(PreviewSyntax, QuotesAndComments) {
  struct Case {
    const char* label;
    std::string script;
    std::vector<int> layers;
    const char* text;  // the text drawn on layer 51, if any
    std::int64_t stray = 0;
    std::int64_t unplaced = 0;
  };
  const std::string longest(4096, 'a');
  const Case cases[] = {
      {"a text is kept to its first 4096 characters, a doubled quote beyond them too",
       CrLfLines({"GRID MIL;", "CHANGE LAYER 51;", "TEXT '" + longest + "''b' (5 5);"}),
       {51},
       longest.c_str()},
      {"the converter's unterminated annulus mark",
       CrLfLines({"GRID MIL;", "CH LAYER  17 ;", "Text 'ANNULUS ",
                  "CIRCLE 0 (  5000.00   1000.00) (  5030.00   1000.00);"}),
       {17},
       nullptr,
       0,
       1},
      {"an unterminated quote ends its command with the line",
       CrLfLines(
           {"GRID MIL;", "CHANGE LAYER 51;", "TEXT 'open", " (5 5);", "WIRE 10 (0 0) (9 0);"}),
       {51},
       nullptr,
       1,
       1},
      {"a semicolon inside quotes",
       CrLfLines({"GRID MIL;", "CHANGE LAYER 51;", "TEXT 'a;b' (5 5);"}),
       {51},
       "a;b"},
      {"doubled quotes",
       CrLfLines({"GRID MIL;", "CHANG LAY 51;", "TEXT 'X''Y''' (5 5);"}),
       {51},
       "X'Y'"},
      {"a comment line with an open quote",
       CrLfLines({"# 'converted from BOARD.GBRto GBR-GBR.SCR", "GRID MIL;", "CHANGE LAYER 51;",
                  "WIRE 10 (0 0) (9 0);", "#WIRE 10 (0 0) (0 9);"}),
       {51},
       nullptr},
      {"control bytes left out, blanks kept inside closed quotes",
       CrLfLines({"GRID MIL;", "CHANGE LAYER 51;",
                  "TEXT 'A\x01"
                  "B\x7f  ' (5 5);"}),
       {51},
       "AB  "},
      {"a signal name in quotes",
       CrLfLines({"GRID MIL;", "CHANGE LAYER 51;", "WIRE  10.0000 'SS$xxx' (0 0) (9 0);"}),
       {51},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Rendered picture = Render(c.script);
    EXPECT_EQ(LayerGroups(picture.svg), c.layers);
    const Group docu = FindGroup(picture.svg, "layer-51");
    std::string texts;
    for (const Element& element : docu.elements) {
      if (element.name == "text") texts += element.content;
    }
    EXPECT_EQ(texts, c.text == nullptr ? "" : std::string(c.text));
    EXPECT_EQ(picture.NotDrawnCount("(parameters without a command)"), c.stray);
    EXPECT_EQ(picture.NotDrawnCount("TEXT without a position"), c.unplaced);
  }
}

TEST(PreviewSyntax, FedInAnyPiecesTheSamePicture) {
  const std::string script = CrLfLines(
      {"LAYER  101 PAD1;", "Grid MIL 50 ON;", "CHANGE LAYER  1 ;",
       "WIRE  10.0000 'SS$xxx' (  1000.000   1000.000) (  5000.00   1000.00)",
       " (  5000.00   4000.00)", ";", "CH LAYER  101 ;", "Text 'ANNULUS ",
       "CIRCLE 0 (  1000.00   1000.00) (  1030.00   1000.00);",
       "POLYGON 5 (0 0) +90 (10 10) (0 10);", "TEXT 'it''s' (1 2);", "# 'comment", "VIA (0 0);"});
  const Rendered whole = Render(script);
  ASSERT_TRUE(whole.ok);
  for (std::size_t piece : {1U, 2U, 3U, 7U, 64U}) {
    SCOPED_TRACE(piece);
    const Rendered pieces = Render(script, piece);
    EXPECT_EQ(pieces.svg, whole.svg);
    EXPECT_EQ(pieces.not_drawn.size(), whole.not_drawn.size());
  }
}

TEST(PreviewSyntax, ACommandLeftOpenEndsWithItsScript) {
  // The first script's last WIRE has no ";": its points must not run on into the next script.
  const Rendered picture = RenderScripts({"GRID MIL;\nWIRE 10 (0 0) (10 0)", "(20 20) (30 30);\n"});
  EXPECT_EQ(StrokedSubpaths(FindGroup(picture.svg, "layer-1"), "10").size(), 1U);
  EXPECT_EQ(picture.NotDrawnCount("(parameters without a command)"), 1);
}

}  // namespace
// Found by fuzzing: a coordinate far beyond any board was rounded into an integer that cannot
// hold it. The picture is still written, its numbers within what its digits hold.
TEST(PreviewSyntax, CoordinatesBeyondAnyBoardStillGiveAPicture) {
  const Rendered picture =
      Render("Grid MIL 50 ON;\nWIRE 10 (1E300 -1E300) (0 0);\nCIRCLE 0 (-9E18 0) (9E18 0);\n");
  EXPECT_TRUE(picture.ok);
  EXPECT_NE(picture.svg.find("</svg>"), std::string::npos);
}

}  // namespace vortaniq::preview::testing
