#include <gtest/gtest.h>

#include <string>

#include "excellon/recording_sink.h"

namespace vortaniq::excellon {
namespace {

using testing::ExpectPoint;
using testing::Read;

constexpr double kMilsPerMm = 1000.0 / 25.4;

// One hole under each header, at a point worked out by hand.
TEST(DrillCoordinatesTest, UnitsZerosAndDigitsPlaceTheHoleWhereTheHeaderSays) {
  struct Case {
    const char* label;
    const char* header;  // the lines between M48 and %
    const char* hole;
    Point expected;  // mils
  };
  const Case cases[] = {
      {"inch, leading zeros left out, 2.4", "INCH,TZ", "X3070Y-2010", {307.0, -201.0}},
      {"inch, TZ alone", "INCH\nTZ", "X+5Y665", {0.5, 66.5}},
      {"inch, trailing zeros left out", "INCH,LZ", "X0152Y00455", {1520.0, 455.0}},
      {"inch, LZ alone, one digit", "INCH\nLZ", "X01Y-2", {1000.0, -20000.0}},
      {"inch, Altium's 2:3 with LZ", ";FILE_FORMAT=2:3\nINCH,LZ", "X0152Y-00455", {1520.0, -455.0}},
      {"inch, TZ with 2.5 digits", "INCH,TZ,00.00000", "X12345Y100000", {123.45, 1000.0}},
      {"inch, Altium's 2:5 with TZ", ";FILE_FORMAT=2:5\nINCH,TZ", "X12345", {123.45, 0.0}},
      {"inch, decimal point", "INCH", "X.5Y-1.", {500.0, -1000.0}},
      {"millimetres, leading zeros left out, 3.3",
       "METRIC,TZ",
       "X2550Y80000",
       {2.55 * kMilsPerMm, 80.0 * kMilsPerMm}},
      {"millimetres, trailing zeros left out, 3.3",
       "METRIC,LZ",
       "X00255Y080",
       {2.55 * kMilsPerMm, 80.0 * kMilsPerMm}},
      {"millimetres, 4.2 digits",
       "METRIC,LZ,0000.00",
       "X00123Y-1",
       {12.3 * kMilsPerMm, -1000.0 * kMilsPerMm}},
      {"millimetres, the digits before the zeros",
       "METRIC,000.00,TZ",
       "X255",
       {2.55 * kMilsPerMm, 0.0}},
      {"millimetres, 6.6 digits",
       "METRIC,LZ,000000.000000",
       "X0000025500000",
       {2.55 * kMilsPerMm, 0.0}},
      {"millimetres, decimal point",
       "METRIC",
       "X101.6Y-50.8",
       {101.6 * kMilsPerMm, -50.8 * kMilsPerMm}},
      {"millimetres, KiCad's 3:3 comment",
       "; FORMAT={3:3/ absolute / metric / suppress trailing zeros}\nMETRIC,LZ",
       "X0012Y-1",
       {1.2 * kMilsPerMm, -100.0 * kMilsPerMm}},
      {"millimetres by M71", "M71", "X40500Y6270", {40.5 * kMilsPerMm, 6.27 * kMilsPerMm}},
      {"inch by M72", "M72", "X69724Y10689", {6972.4, 1068.9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink =
        Read(std::string("M48\n") + c.header + "\nT1C0.01\n%\nT1\n" + c.hole + "\nM30\n");
    EXPECT_TRUE(sink.warnings.empty()) << sink.WarningList();
    ASSERT_EQ(sink.hits.size(), 1u);
    ExpectPoint(sink.hits[0].at, c.expected, 1e-9);
  }
}

// Inch coordinates are one division by a power of ten: the nearest double to the mils.
TEST(DrillCoordinatesTest, InchCoordinatesAreExact) {
  const auto sink = Read("M48\nINCH,TZ\n%\nX23268Y-3\nX0.00001Y123456\n");
  ASSERT_EQ(sink.hits.size(), 2u);
  EXPECT_EQ(sink.hits[0].at.x, 2326.8);
  EXPECT_EQ(sink.hits[0].at.y, -0.3);
  EXPECT_EQ(sink.hits[1].at.x, 0.01);
  EXPECT_EQ(sink.hits[1].at.y, 12345.6);
}

// X alone, Y alone and both: a coordinate left out keeps its value.
TEST(DrillCoordinatesTest, CoordinatesAreModal) {
  const auto sink =
      Read("M48\nINCH,TZ\nT1C0.02\n%\nT1\nX1000Y2000\nX3000\nY4000\nX5000Y6000\nM30\n");
  const Point expected[] = {{100, 200}, {300, 200}, {300, 400}, {500, 600}};
  ASSERT_EQ(sink.hits.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    SCOPED_TRACE(k);
    ExpectPoint(sink.hits[k].at, expected[k]);
  }
}

// G91 and ICI,ON add each coordinate to the point before; G90 and ICI,OFF end it.
TEST(DrillCoordinatesTest, IncrementalCoordinatesAddUp) {
  struct Case {
    const char* label;
    const char* text;
  };
  const Case cases[] = {
      {"G91", "M48\nINCH\n%\nX1.0Y1.0\nG91\nX0.5\nY-0.25\nX0.1Y0.1\nG90\nX0Y0\n"},
      {"ICI", "M48\nINCH\nICI,ON\n%\nX1.0Y1.0\nX0.5\nY-0.25\nX0.1Y0.1\nICI,OFF\nX0Y0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(c.text);
    std::vector<Point> points;
    for (const Hit& hit : sink.hits) points.push_back(hit.at);
    ASSERT_EQ(points.size(), 5u) << sink.WarningList();
    const Point expected[] = {{1000, 1000}, {1500, 1000}, {1500, 750}, {1600, 850}, {0, 0}};
    for (std::size_t k = 0; k < points.size(); ++k) {
      SCOPED_TRACE(k);
      ExpectPoint(points[k], expected[k], 1e-9);
    }
  }
}

// G93 sets the zero: every point after it is given on the board, from that zero.
TEST(DrillCoordinatesTest, ZeroSetOffsetsTheHoles) {
  const auto sink = Read("M48\nINCH\n%\nG93X1.0Y2.0\nX0.5Y0.5\nX0.1G85X0.2\nG93X0Y0\nX0.5Y0.5\n");
  ASSERT_EQ(sink.hits.size(), 2u);
  ExpectPoint(sink.hits[0].at, {1500, 2500});
  ExpectPoint(sink.hits[1].at, {500, 500});
  ASSERT_EQ(sink.slots.size(), 1u);
  ExpectPoint(sink.slots[0].start, {1100, 2500});
  ExpectPoint(sink.slots[0].end, {1200, 2500});
}

// Without a header: inches, leading zeros left out, 2.4 digits, unless the caller says
// otherwise; a file's own statements win over the caller's.
TEST(DrillCoordinatesTest, HeaderlessFilesTakeTheDefaultsOrTheCallersFormat) {
  struct Case {
    const char* label;
    DrillFormat format;
    const char* text;
    Point expected;
  };
  const Case cases[] = {
      {"defaults", {}, "T1C0.028\nX002250Y002300\nX2250Y-23\n", {225.0, 230.0}},
      {"the caller's millimetres",
       {Units::kMillimetre, Zeros::kTrailing, std::nullopt},
       "X2250Y23\n",
       {2.25 * kMilsPerMm, 0.023 * kMilsPerMm}},
      {"the caller's leading zeros",
       {Units::kInch, Zeros::kLeading, std::nullopt},
       "X0225Y-023\n",
       {2250.0, -2300.0}},
      {"the caller's digits",
       {Units::kInch, Zeros::kTrailing, Digits{3, 3}},
       "X2250Y23\n",
       {2250.0, 23.0}},
      {"the file's METRIC wins",
       {Units::kInch, Zeros::kLeading, std::nullopt},
       "M48\nMETRIC,TZ\n%\nX2250Y23\n",
       {2.25 * kMilsPerMm, 0.023 * kMilsPerMm}},
      {"M71 keeps the caller's digits",
       {Units::kInch, Zeros::kTrailing, Digits{4, 2}},
       "M71\nX2250Y23\n",
       {22.5 * kMilsPerMm, 0.23 * kMilsPerMm}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto sink = Read(c.text, {c.format});
    ASSERT_FALSE(sink.hits.empty()) << sink.WarningList();
    ExpectPoint(sink.hits[0].at, c.expected, 1e-9);
  }
}

// M71 and M72 in the body change the units of the coordinates after them, and the digits with
// them; the tools keep their diameters.
TEST(DrillCoordinatesTest, UnitsChangeInTheBody) {
  const auto sink = Read("M48\nINCH,TZ\nT1C0.04\n%\nT1\nX1000\nM71\nX1000\nM72\nX1000\nM30\n");
  ASSERT_EQ(sink.hits.size(), 3u);
  EXPECT_DOUBLE_EQ(sink.hits[0].at.x, 100.0);
  EXPECT_DOUBLE_EQ(sink.hits[1].at.x, 1.0 * kMilsPerMm);
  EXPECT_DOUBLE_EQ(sink.hits[2].at.x, 100.0);
  for (const Hit& hit : sink.hits) EXPECT_DOUBLE_EQ(hit.diameter, 40.0);
}

}  // namespace
}  // namespace vortaniq::excellon
