// What each drawing command of a script becomes in the picture: the layer's group, its paths
// and their attributes, and the points read back with y up.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "preview/render.h"
#include "preview/svg_probe.h"

namespace vortaniq::preview::testing {
namespace {

void ExpectVertices(const Subpath& path, std::initializer_list<std::pair<double, double>> points) {
  ASSERT_EQ(path.vertices.size(), points.size());
  std::size_t i = 0;
  for (const auto& [x, y] : points) {
    EXPECT_TRUE(Near(path.vertices[i].x, x) && Near(path.vertices[i].y, y))
        << "vertex " << i << " is (" << path.vertices[i].x << " " << path.vertices[i].y
        << "), not (" << x << " " << y << ")";
    ++i;
  }
}

TEST(PreviewDrawing, WiresOfOneLayerAndWidthShareOnePath) {
  const Rendered picture = Render(
      "GRID MIL;\n"
      "CHANGE LAYER 16;\n"
      "WIRE 12 (0 0) (100 0)\n"
      " (100 50);\n"
      "WIRE 20 (500 500) (600 500);\n"
      "WIRE 12 (0 200) (50 200);\n"
      "WIRE (50 200) (50 300);\n");
  ASSERT_TRUE(picture.ok);
  EXPECT_EQ(LayerGroups(picture.svg), std::vector<int>{16});
  const Group bottom = FindGroup(picture.svg, "layer-16");
  EXPECT_EQ(bottom.attributes.at("color"), "#3232C8");
  ASSERT_EQ(bottom.elements.size(), 2U);  // width 12 and width 20
  const std::vector<Subpath> twelve = StrokedSubpaths(bottom, "12");
  ASSERT_EQ(twelve.size(), 2U);
  ExpectVertices(twelve[0], {{0, 0}, {100, 0}, {100, 50}});
  // The last wire starts where the one before ended: it goes on without a move.
  ExpectVertices(twelve[1], {{0, 200}, {50, 200}, {50, 300}});
  ExpectVertices(StrokedSubpaths(bottom, "20").at(0), {{500, 500}, {600, 500}});
}

TEST(PreviewDrawing, WireWidthAloneAndTwoClicksOnOneSpot) {
  const Rendered picture = Render(
      "GRID MIL;\n"
      "WIRE   10\n"
      ";\n"
      "WIRE (0 0) (10 0) (10 0) (20 0) (30 0);\n"
      "WIRE  10.0000 (  6000.000   2500.000);\n");
  const Group top = FindGroup(picture.svg, "layer-1");
  const std::vector<Subpath> paths = StrokedSubpaths(top, "10");
  // The repeated point ends the first wire; no piece joins (10 0) to (20 0), and a wire of one
  // point draws nothing.
  ASSERT_EQ(paths.size(), 2U);
  ExpectVertices(paths[0], {{0, 0}, {10, 0}});
  ExpectVertices(paths[1], {{20, 0}, {30, 0}});
}

TEST(PreviewDrawing, WireArcsFromCurveAndRadius) {
  struct Case {
    const char* label;
    const char* between;
    double radius;
    bool large;
    bool sweep;  // clockwise on the board
  };
  const Case cases[] = {
      {"quarter counterclockwise", "+90", 100, false, false},
      {"quarter clockwise", "-90", 100, false, true},
      {"three quarters", "270", 100, true, false},
      {"radius counterclockwise", "@100", 100, false, false},
      {"radius clockwise", "@-100", 100, false, true},
      {"radius too short: half circle", "@10", 70.71, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Rendered picture =
        Render(std::string("GRID MIL;\nWIRE 10 (0 0) ") + c.between + " (100 100) (200 100);\n");
    const std::vector<Subpath> paths = StrokedSubpaths(FindGroup(picture.svg, "layer-1"), "10");
    ASSERT_EQ(paths.size(), 1U);
    ASSERT_EQ(paths[0].vertices.size(), 3U);
    const Vertex& arc = paths[0].vertices[1];
    EXPECT_TRUE(arc.arc);
    EXPECT_NEAR(arc.radius, c.radius, 0.01);
    EXPECT_EQ(arc.large, c.large);
    EXPECT_EQ(arc.sweep, c.sweep);
    EXPECT_TRUE(Near(arc.x, 100) && Near(arc.y, 100));
    // The curve belongs to one piece only.
    EXPECT_FALSE(paths[0].vertices[2].arc);
  }
}

TEST(PreviewDrawing, ArcBulgeIsInsideTheView) {
  // A half circle below the chord from (0 0) to (1000 0), clockwise... its lowest point is at
  // y = -500, which the view must hold.
  const Rendered picture = Render("GRID MIL;\nWIRE 10 (0 0) +180 (1000 0);\n");
  const std::size_t at = picture.svg.find("viewBox=\"");
  ASSERT_NE(at, std::string::npos);
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  ASSERT_EQ(std::sscanf(picture.svg.c_str() + at + 9, "%lf%lf%lf%lf", &x, &y, &w, &h), 4);
  EXPECT_LT(x, -5.0);
  EXPECT_LT(y, -5.0);       // the top of the view: above the chord, y = 0
  EXPECT_GT(y + h, 505.0);  // the bottom: below the arc's lowest point (SVG y = 500)
}

TEST(PreviewDrawing, CirclesFilledOrRingsAndRectangles) {
  const Rendered picture = Render(
      "GRID MIL;\n"
      "CHANGE LAYER 17;\n"
      "CIRCLE 0 (100 100) (130 100);\n"
      "CIRCLE 0 (300 100) (300 130) (500 100) (516 100);\n"
      "CIRCLE 8 (100 400) (100 450);\n"
      "RECT (0 0) (40 20) (50 50) (60 60);\n");
  const Group pads = FindGroup(picture.svg, "layer-17");
  EXPECT_EQ(pads.attributes.at("color"), "#32C832");
  const std::vector<Subpath> discs = StrokedSubpaths(pads, "60");
  ASSERT_EQ(discs.size(), 2U);
  EXPECT_TRUE(discs[0].dot);
  ExpectVertices(discs[0], {{100, 100}});
  ExpectVertices(discs[1], {{300, 100}});
  ASSERT_EQ(StrokedSubpaths(pads, "32").size(), 1U);
  const std::vector<Subpath> rings = StrokedSubpaths(pads, "8");
  ASSERT_EQ(rings.size(), 1U);
  ASSERT_EQ(rings[0].vertices.size(), 3U);
  EXPECT_TRUE(rings[0].vertices[1].arc);
  EXPECT_NEAR(rings[0].vertices[1].radius, 50, 0.01);
  ExpectVertices(rings[0], {{150, 400}, {50, 400}, {150, 400}});
  const std::vector<Subpath> rects = FilledSubpaths(pads, "a");
  ASSERT_EQ(rects.size(), 2U);
  EXPECT_TRUE(rects[0].closed);
  ExpectVertices(rects[0], {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
}

// A hole is its drill on 45 Holes; a via its copper on the outer layers it spans (1 and 16
// unless given) and its drill on 44 Drills. The drill (HOLE's, CHANGE DRILL's), a via's
// diameter and shape stay for the holes and vias after them; a via is never narrower than its
// drill and the ring the editor's default design rules give it (a quarter of the drill, 8 to 20
// mils).
TEST(PreviewDrawing, HolesAndVias) {
  const Rendered picture = Render(
      "GRID MIL;\n"
      "HOLE 30 (100 100);\n"
      "HOLE (200 100);\n"
      "CHANGE DRILL 20;\n"
      "VIA 50 ROUND (300 300);\n"
      "VIA (400 300);\n"
      "VIA 'GND' 0 SQUARE 2-1 (500 500);\n"
      "CHANGE DRILL 200;\n"
      "VIA OCTAGON (600 600);\n");
  ASSERT_TRUE(picture.ok);
  EXPECT_TRUE(picture.not_drawn.empty());
  EXPECT_EQ(LayerGroups(picture.svg), (std::vector<int>{1, 2, 16, 44, 45}));
  const std::vector<Subpath> holes = StrokedSubpaths(FindGroup(picture.svg, "layer-45"), "30");
  ASSERT_EQ(holes.size(), 2U);
  ExpectVertices(holes[0], {{100, 100}});
  ExpectVertices(holes[1], {{200, 100}});
  const Group drills = FindGroup(picture.svg, "layer-44");
  EXPECT_EQ(drills.attributes.at("color"),
            FindGroup(picture.svg, "layer-45").attributes.at("color"));
  ASSERT_EQ(StrokedSubpaths(drills, "20").size(), 3U);
  ASSERT_EQ(StrokedSubpaths(drills, "200").size(), 1U);
  for (const char* layer : {"layer-1", "layer-16"}) {
    SCOPED_TRACE(layer);
    const std::vector<Subpath> round = StrokedSubpaths(FindGroup(picture.svg, layer), "50");
    ASSERT_EQ(round.size(), 2U);
    ExpectVertices(round[0], {{300, 300}});
    ExpectVertices(round[1], {{400, 300}});
  }
  // The square via spans 1 and 2: 20 mils and two rings of 8.
  for (const char* layer : {"layer-1", "layer-2"}) {
    SCOPED_TRACE(layer);
    const std::vector<Subpath> square = FilledSubpaths(FindGroup(picture.svg, layer), "a");
    ASSERT_GE(square.size(), 1U);
    ExpectVertices(square[0], {{482, 482}, {518, 482}, {518, 518}, {482, 518}});
  }
  // The octagon keeps the diameter 0 (by the rules: 200 mils and two rings of 20), its flats
  // 120 mils from its centre.
  const std::vector<Subpath> octagon = FilledSubpaths(FindGroup(picture.svg, "layer-16"), "a");
  ASSERT_EQ(octagon.size(), 1U);
  ASSERT_EQ(octagon[0].vertices.size(), 8U);
  EXPECT_NEAR(octagon[0].vertices[0].x, 720.0, 0.01);
  EXPECT_NEAR(octagon[0].vertices[0].y, 600.0 + 120.0 * std::tan(std::numbers::pi / 8.0), 0.01);
}

TEST(PreviewDrawing, PolygonsAreFilledAndClosed) {
  const Rendered picture = Render(
      "GRID MIL;\n"
      "CHANGE LAYER 1;\n"
      "POLYGON 'GND' 10 (0 0) (100 0) (100 100) (0 0) (200 0) (300 0) (300 100);\n"
      "POLYGON 0 (0 500) -180 (100 500);\n"
      "POLYGON 10 (0 900) (100 900);\n");
  const Group top = FindGroup(picture.svg, "layer-1");
  const std::vector<Subpath> outlined = FilledSubpaths(top, "f");
  // The first point again closes the first polygon; the command's end closes the second.
  ASSERT_EQ(outlined.size(), 2U);
  EXPECT_TRUE(outlined[0].closed);
  ExpectVertices(outlined[0], {{0, 0}, {100, 0}, {100, 100}});
  EXPECT_TRUE(outlined[1].closed);
  ExpectVertices(outlined[1], {{200, 0}, {300, 0}, {300, 100}});
  // Both gather in one path, as wires of one width do.
  int outlined_paths = 0;
  for (const Element& element : top.elements) {
    if (element.Attribute("class") == "f") {
      ++outlined_paths;
      EXPECT_EQ(element.Attribute("stroke-width"), "10");
    }
  }
  EXPECT_EQ(outlined_paths, 1);
  // Two points joined by a half circle make an area; two joined by a line do not.
  const std::vector<Subpath> plain = FilledSubpaths(top, "a");
  ASSERT_EQ(plain.size(), 1U);
  ASSERT_EQ(plain[0].vertices.size(), 2U);
  EXPECT_TRUE(plain[0].vertices[1].arc);
}

// EAGLE fills each polygon and rectangle on its own. Within one SVG element the fill adds up the
// windings of its shapes, so shapes that overlap must not be wound opposite ways there: a
// rectangle runs counterclockwise from its lower left corner whichever corners the script gives,
// and a clockwise polygon gets an element of its own.
TEST(PreviewDrawing, AreasWoundEitherWayAreEachFilled) {
  const Rendered picture = Render(
      "GRID MIL;\n"
      "RECT (40 20) (0 0);\n"
      "RECT (40 0) (0 20);\n"
      "POLYGON 0 (0 0) (100 0) (100 100);\n"
      "POLYGON 0 (50 50) (50 150) (150 150);\n"
      "POLYGON 0 (200 0) (300 0) (300 100);\n");
  const Group top = FindGroup(picture.svg, "layer-1");
  const std::vector<Subpath> areas = FilledSubpaths(top, "a");
  ASSERT_EQ(areas.size(), 5U);
  ExpectVertices(areas[0], {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
  ExpectVertices(areas[1], {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
  std::vector<std::size_t> subpaths_per_element;
  for (const Element& element : top.elements) {
    subpaths_per_element.push_back(ParsePath(element.Attribute("d")).size());
  }
  // The rectangles and the first polygon; the clockwise one; the last.
  EXPECT_EQ(subpaths_per_element, (std::vector<std::size_t>{3, 1, 1}));
  ExpectVertices(FilledSubpaths(top, "a")[3], {{50, 50}, {50, 150}, {150, 150}});
}

TEST(PreviewDrawing, TextsAtTheirPlaceAndSize) {
  const Rendered picture = Render(
      "GRID MIL;\n"
      "CHANGE SIZE 50;\n"
      "CHANG LAY 51;\n"
      "TEXT 'it''s <1> & 2' (100 200);\n"
      "TEXT 'turned' R90 (300 400);\n"
      "TEXT plain (10 10) (20 20);\n");
  const Group docu = FindGroup(picture.svg, "layer-51");
  ASSERT_EQ(docu.elements.size(), 4U);
  const Element& first = docu.elements[0];
  EXPECT_EQ(first.name, "text");
  EXPECT_EQ(first.content, "it's &lt;1&gt; &amp; 2");
  EXPECT_DOUBLE_EQ(first.Number("x"), 100);
  EXPECT_DOUBLE_EQ(first.Number("y"), -200);
  EXPECT_DOUBLE_EQ(first.Number("font-size"), 70);  // letters 50 mils high
  EXPECT_EQ(docu.elements[1].Attribute("transform"), "translate(300 -400)rotate(-90)");
  EXPECT_EQ(docu.elements[2].content, "plain");
  EXPECT_EQ(docu.elements[3].content, "plain");
}

TEST(PreviewDrawing, ArcCommandThroughADiameter) {
  // A diameter of no length, or an end at the centre, gives no arc and draws nothing.
  const Rendered picture = Render(
      "GRID INCH;\nARC CW 0.01 (0 1) (0 -1) (1 0);\n"
      "ARC CW 0.01 (2 2) (2 2) (3 2);\nARC CCW 0.01 (4 0) (6 0) (5 0);\n");
  const std::vector<Subpath> paths = StrokedSubpaths(FindGroup(picture.svg, "layer-1"), "10");
  ASSERT_EQ(paths.size(), 1U);
  ExpectVertices(paths[0], {{0, 1000}, {1000, 0}});
  EXPECT_NEAR(paths[0].vertices[1].radius, 1000, 0.01);
  EXPECT_FALSE(paths[0].vertices[1].large);
  EXPECT_TRUE(paths[0].vertices[1].sweep);
}

TEST(PreviewDrawing, LayersDefinedByTheScriptAndTheLegend) {
  const Rendered picture = Render(
      "LAYER 101 PAD1;\n"
      "LAYER 120 MINE;\n"
      "GRID MIL;\n"
      "CHANGE LAYER 120;\n"
      "WIRE 10 (0 0) (10 0);\n"
      "LAYER pad1;\n"
      "WIRE (0 10) (10 10);\n"
      "CHANGE LAYER 150;\n"
      "CHANGE LAYER Dimension;\n"
      "CHANGE LAYER 4294967297;\n"
      "LAYER Nowhere;\n"
      "CHANGE LAYER nowhere;\n"
      "WIRE 0 (0 0) (0 100);\n");
  EXPECT_EQ(LayerGroups(picture.svg), (std::vector<int>{20, 101, 120}));
  EXPECT_NE(FindGroup(picture.svg, "layer-101").attributes.at("color"),
            FindGroup(picture.svg, "layer-120").attributes.at("color"));
  EXPECT_EQ(FindGroup(picture.svg, "layer-20").attributes.at("color"), "#FFFFFF");
  EXPECT_EQ(StrokedSubpaths(FindGroup(picture.svg, "layer-20"), "hairline").size(), 1U);
  const std::string legend = picture.Legend();
  for (const char* label : {">20 Dimension<", ">101 PAD1<", ">120 MINE<"}) {
    EXPECT_NE(legend.find(label), std::string::npos) << label;
  }
  // An undefined layer is refused, as the editor refuses it; the layer stays as it was.
  EXPECT_EQ(picture.NotDrawnCount("CHANGE LAYER 150 (no such layer)"), 1);
  // A number beyond an int's range is no layer either; it did not wrap round to layer 1.
  EXPECT_EQ(picture.NotDrawnCount("CHANGE LAYER 4294967297 (no such layer)"), 1);
  // So is a name no layer has, by either command.
  EXPECT_EQ(picture.NotDrawnCount("LAYER Nowhere (no such layer)"), 1);
  EXPECT_EQ(picture.NotDrawnCount("CHANGE LAYER nowhere (no such layer)"), 1);
}

// The editor's own layers in its default colours and names.
TEST(PreviewDrawing, EditorLayersHaveTheirNamesAndColours) {
  const struct {
    int layer;
    const char* name;
    const char* colour;
  } cases[] = {
      {6, "Route6", "#3232C8"},     {11, "Route11", "#C83232"},   {34, "bFinish", "#C8C832"},
      {27, "tValues", "#C8C8C8"},   {28, "bValues", "#C8C8C8"},   {40, "bKeepout", "#3232C8"},
      {41, "tRestrict", "#C83232"}, {42, "bRestrict", "#3232C8"}, {47, "Measures", "#C8C8C8"},
      {49, "Reference", "#C8C8C8"}, {31, "tCream", "#C8C8C8"},    {44, "Drills", "#C8C8C8"},
  };
  for (const auto& c : cases) {
    const std::string number = std::to_string(c.layer);
    SCOPED_TRACE(number);
    const Rendered picture =
        Render("GRID MIL;\nCHANGE LAYER " + number + ";\nWIRE 10 (0 0) (10 0);\n");
    EXPECT_EQ(LayerGroups(picture.svg), std::vector<int>{c.layer});
    EXPECT_EQ(FindGroup(picture.svg, "layer-" + number).attributes.at("color"), c.colour);
    const std::string legend = picture.Legend();
    EXPECT_NE(legend.find(">" + number + " " + c.name + "<"), std::string::npos) << legend;
  }
}

// The view holds a wire's whole stroke, half its width beyond its points, and a margin.
TEST(PreviewDrawing, AWideWireIsInsideTheView) {
  const Rendered picture = Render("GRID MIL;\nWIRE 40 (0 0) (100 0);\n");
  EXPECT_NE(picture.svg.find("viewBox=\"-27 -27 185.36 73.25\""), std::string::npos) << picture.svg;
}

TEST(PreviewDrawing, GridUnits) {
  struct Case {
    const char* label;
    const char* script;
  };
  // Each draws a wire 10 mils wide from (0 0) to (1000 0).
  const Case cases[] = {
      {"inch without GRID", "WIRE 0.01 (0 0) (1 0);"},
      {"millimetres", "GRID MM 1;\nWIRE 0.254 (0 0) (25.4 0);"},
      {"microns", "GRID MIC;\nWIRE 254 (0 0) (25400 0);"},
      {"mils", "Grid MIL 50 ON;\nWIRE 10 (0 0) (1000 0);"},
      {"last", "GRID MIL;\nGRID MM;\nGRID LAST;\nWIRE 10 (0 0) (1000 0);"},
      {"unit suffixes", "GRID MM;\nWIRE 10mil (0 0) (1in 0);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<Subpath> paths =
        StrokedSubpaths(FindGroup(Render(c.script).svg, "layer-1"), "10");
    ASSERT_EQ(paths.size(), 1U);
    ExpectVertices(paths[0], {{0, 0}, {1000, 0}});
  }
}

}  // namespace
}  // namespace vortaniq::preview::testing
