#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "excellon/recording_sink.h"

namespace vortaniq::excellon {
namespace {

using testing::ExpectPoint;
using testing::Read;

// An example file of gerbv, or its gzip-compressed copy; empty when neither is installed.
std::string ExampleText(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(VORTANIQ_GERBV_EXAMPLES) / name;
  if (std::filesystem::exists(path)) return vortaniq::testing::TempDir::ReadFile(path);
  const std::filesystem::path packed = path.string() + ".gz";
  if (!std::filesystem::exists(packed)) return {};
  std::string text;
  if (FILE* pipe = popen(("gzip -dc '" + packed.string() + "'").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// gerbv's example drill files: the holes of every tool, counted by hand from the files, and
// the first hole where gerbv puts it (its drill export, to 0.1 mil). Where gerbv's counts
// differ, it is said below.
TEST(GerbvDrillExamplesTest, HolesPerToolAndTheFirstHole) {
  struct Case {
    const char* file;
    std::map<int, int> hits;  // tool -> holes
    Point first;              // mils
    std::size_t slots;
  };
  const Case cases[] = {
      // Routed slots only (gerbv draws three holes: it does not read routes).
      {"amacro-ref/jj1.drl", {}, {}, 6},
      {"ekf2/drill0.exc",
       {{1, 1945},
        {3, 3},
        {4, 297},
        {5, 405},
        {6, 12},
        {7, 25},
        {8, 8},
        {14, 2},
        {18, 1},
        {20, 2},
        {23, 2},
        {25, 2}},
       {6972.4, 1068.9},
       0},
      {"ekf2/drill1.exc",
       {{7, 4}, {8, 1}, {9, 1}, {14, 1}, {16, 2}, {19, 2}, {20, 3}, {27, 2}},
       {2326.8, 1786.8},
       0},
      // T0 is a tool of 6 mils defined in the header (gerbv takes T0 as no tool and gives its
      // holes to others; the totals, 202 and 73, are the same).
      {"ekf2/drill20.exc", {{0, 196}, {1, 6}}, {3579.0, 2607.0}, 0},
      {"ekf2/drill30.exc", {{0, 70}, {1, 3}}, {2021.0, 2637.0}, 0},
      {"hellboard/hellboard.plated-drill.cnc", {{13, 360}}, {66.5, 2350.0}, 0},
      {"nollezappare/ThruHolePlated.ncd",
       {{1, 2}, {2, 66}, {3, 4}, {4, 12}, {5, 7}, {6, 3}},
       {1594.5, 246.9},
       0},
      {"numpres/numpres.pcb.output_plated-drill.grb",
       {{1, 61}, {2, 18}, {3, 4}, {4, 2}},
       {307.0, 201.0},
       0},
      {"numpres/numpres.pcb.output_unplated-drill.grb", {}, {}, 0},
      {"orcad/thruhole.tap", {{1, 9}, {2, 3}, {3, 1}}, {225.0, 230.0}, 0},
      {"protel-pnp/SE_SG_IF_V2.TXT",
       {{1, 106}, {2, 86}, {3, 30}, {4, 10}, {5, 72}, {6, 87}, {7, 25}, {8, 3}, {9, 6}, {10, 2}},
       {1520.0, 455.0},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string text = ExampleText(c.file);
    if (text.empty()) GTEST_SKIP() << "gerbv's examples are not installed (scripts/install-deps)";
    const auto sink = Read(text);
    EXPECT_EQ(sink.HitsPerTool(), c.hits) << sink.WarningList();
    EXPECT_EQ(sink.slots.size(), c.slots);
    if (!sink.hits.empty()) ExpectPoint(sink.hits[0].at, c.first, 0.06);
    for (const Hit& hit : sink.hits) EXPECT_GT(hit.diameter, 0.0);
    EXPECT_EQ(sink.ends.size(), 1u);
  }
}

// The tools' diameters, as gerbv reports them: also where the header leaves out its units
// (nollezappare: M71 after the header) and where the file has no header (orcad).
TEST(GerbvDrillExamplesTest, ToolDiameters) {
  struct Case {
    const char* file;
    int tool;
    double diameter;  // mils
  };
  const Case cases[] = {
      {"nollezappare/ThruHolePlated.ncd", 1, 0.864 / 25.4 * 1000.0},
      {"nollezappare/ThruHolePlated.ncd", 6, 1.956 / 25.4 * 1000.0},
      {"protel-pnp/SE_SG_IF_V2.TXT", 9, 118.0},
      {"ekf2/drill20.exc", 0, 6.0},
      {"orcad/thruhole.tap", 2, 34.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " T" + std::to_string(c.tool));
    const std::string text = ExampleText(c.file);
    if (text.empty()) GTEST_SKIP() << "gerbv's examples are not installed (scripts/install-deps)";
    const auto sink = Read(text);
    bool found = false;
    for (const ToolDefinition& tool : sink.tools) {
      if (tool.tool != c.tool) continue;
      found = true;
      EXPECT_NEAR(tool.diameter, c.diameter, 1e-9);
    }
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace vortaniq::excellon
