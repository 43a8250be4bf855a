#include "text/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/numbered_error.h"
#include "support/numbered_errors.h"

namespace vortaniq {
namespace {

struct PictureCase {
  const char* picture;
  PictureValue value;
  const char* text;
};

TEST(PictureTest, FieldsTheProgramWrites) {
  const PictureCase cases[] = {
      {"(######.## ", 0.0f, "(     0.00 "},
      {"(######.## ", 0.5f, "(     0.50 "},
      {"(######.## ", -0.5f, "(    -0.50 "},
      {"(######.## ", 12.345f, "(    12.35 "},
      {"(######.## ", 1234.5678f, "(  1234.57 "},
      {"(######.## ", -0.001f, "(    -0.00 "},
      {"(######.## ", 0.125f, "(     0.13 "},
      {"(######.## ", 1234567.5f, "(%1234567.50 "},
      {"(######.## ", -123456.7f, "(%-123456.70 "},
      {"(######.## ", 15000000000.0f, "(% 15000.00E+06 "},
      {"######.##);", 25.4f, "    25.40);"},
      {"######.##);", -1000.25f, " -1000.25);"},
      {"###.####", 8.0f, "  8.0000"},
      {"###.####", 1.0f / 3.0f, "  0.3333"},
      {"###.####", -0.05f, " -0.0500"},
      {"###.####", 999.99995f, "999.9999"},
      {"###.####", -99.99999f, "%-100.0000"},
      {"###.####", 1000.0f, "%1000.0000"},
      {"WIRE ###.###", 10.0f, "WIRE  10.000"},
      {"Chang WIDTH ###.####;", 12.7f, "Chang WIDTH  12.7000;"},
      {"(######.### ", 1234.5f, "(  1234.500 "},
      {"(######.### ", -0.0004f, "(    -0.000 "},
      {"WIRE ####", 8.0f, "WIRE    8"},
      {"WIRE ####", 2.5f, "WIRE    3"},
      {"WIRE ####", 3.5f, "WIRE    4"},
      {"WIRE ####", -2.5f, "WIRE   -3"},
      {"WIRE ####", 0.4f, "WIRE    0"},
      {"WIRE ####", 12345.6f, "WIRE %12346"},
      {"## ", 5.0f, " 5 "},
      {"## ", 100.0f, "%100 "},
      {" #.#### ", 0.05f, " 0.0500 "},
      {" #.#### ", -0.5f, " -.5000 "},
      {"X##.####", 0.0393701f, "X 0.0394"},
      {"X##.####", -1.27f, "X-1.2700"},
      {"X##.####", 99.99996f, "X%100.0000"},
      {"D###", std::int16_t{10}, "D 10"},
      {"D###", std::int16_t{0}, "D  0"},
      {"D###", std::int16_t{-5}, "D -5"},
      {"D###", std::int16_t{1000}, "D%1000"},
      {"Aperture D####", std::int16_t{10}, "Aperture D  10"},
      {"Aperture D####", std::int16_t{12345}, "Aperture D%12345"},
      {"### ", std::int16_t{11}, " 11 "},
      {"\\  \\", std::string_view("ROUND"), "ROUN"},
      {"\\  \\", std::string_view("SQ"), "SQ  "},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.picture + std::string(" -> ") + c.text);
    EXPECT_EQ(PictureText(Picture(c.picture), {c.value}), c.text);
  }
}

// Rounding works on the single nearest to the decimals written, and halves go away from zero.
TEST(PictureTest, RoundingNearHalves) {
  const PictureCase cases[] = {
      {"#.##", 2.675f, "2.67"},  // the single lies below 2.675
      {"#.##", 0.125f, "0.13"},  // exactly a half
      {"#.##", -0.125f, "-.13"},
      {"##.##", 0.005f, " 0.00"},   // the single lies below 0.005
      {"##.##", 0.015f, " 0.01"},   // ... and below 0.015
      {"##.##", 12.345f, "12.35"},  // ... and above 12.345
      {"####", 0.5f, "   1"},
      {"####", -0.5f, "  -1"},
      {"####", 1.5f, "   2"},
      {"####", 0.49999997f, "   0"},
      {"#.########", 0.123456785f, "0.12345678"},
      {"#.#########", 1.0f / 3.0f, "0.333333343"},
      {"#.##############", 1.0f / 3.0f, "0.33333334326744"},  // 16 digits, then zeros
      {"#.################", 1.0f / 3.0f, "0.3333333432674408"},
      {"#.######################", 0.1f, "0.1000000014901161000000"},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PictureText(Picture(c.picture), {c.value}), c.text);
  }
}

TEST(PictureTest, ExtremeAndOddValues) {
  const PictureCase cases[] = {
      {"####.##", -0.0f, "   0.00"},  // negative zero is zero
      {"####.##", std::numeric_limits<float>::denorm_min(), "   0.00"},
      {"####.##", -std::numeric_limits<float>::denorm_min(), "  -0.00"},
      {"####.##", std::numeric_limits<float>::max(), "% 340.28E+36"},
      {"####.##", -std::numeric_limits<float>::max(), "%-340.28E+36"},
      {"####.##", 9999.995f, "%10000.00"},      // the carry makes it one position too wide
      {"##", std::int16_t{-32768}, "%-32768"},  // four positions missing: in full
      {"#", std::int16_t{-32768}, "%-3E+04"},   // five: exponent form
      {"####", 99999.5f, "%100000"},
      {"###", 9999999.0f, "%9999999"},
      {"###", 12345678.0f, "% 12E+06"},
      {"##.##", 9.995f, " 9.99"},
      {".##", 0.5f, ".50"},
      {"##.", 12.0f, "12."},
      {"########################", 1e20f, "   100000002004087700000"},
      // Nineteen digits in exponent form: the value to sixteen significant ones, then zeros.
      {"##################.##", std::numeric_limits<float>::max(), "% 34028234663852890.00E+22"},
      // Fifteen: rounded at the sixteenth.
      {"##############.##", std::numeric_limits<float>::max(), "% 3402823466385.29E+26"},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(PictureText(Picture(c.picture), {c.value}), c.text);
  }
}

TEST(PictureTest, RestartsWhenValuesRemainAndStopsBehindTheLastField) {
  EXPECT_EQ(PictureText(Picture(" #.#### "), {0.05f, 0.1f}), " 0.0500  0.1000 ");
  const Picture point("X##Y##;");
  EXPECT_EQ(PictureText(point, {1.0f, 2.0f}), "X 1Y 2;");
  EXPECT_EQ(PictureText(point, {1.0f, 2.0f, 3.0f, 4.0f}), "X 1Y 2;X 3Y 4;");
  EXPECT_EQ(PictureText(point, {1.0f, 2.0f, 3.0f}), "X 1Y 2;X 3Y");
  EXPECT_EQ(PictureText(point, {1.0f}), "X 1Y");
  EXPECT_EQ(PictureText(Picture("\\ \\=##"), {std::string_view("ABC"), std::int16_t{7}}), "ABC= 7");
}

TEST(PictureTest, LiteralsAroundFields) {
  // A point that neither follows nor leads a "#" run is copied, and so are digits.
  EXPECT_EQ(PictureText(Picture("WIRE 0.05 (###.#"), {1.0f}), "WIRE 0.05 (  1.0");
  // A backslash that does not close a text field is copied.
  EXPECT_EQ(PictureText(Picture("a\\b ##"), {1.0f}), "a\\b  1");
  const Picture picture("(######.## ");
  ASSERT_EQ(picture.pieces().size(), 1U);
  EXPECT_EQ(picture.pieces()[0].literal, "(");
  EXPECT_EQ(picture.pieces()[0].field.integer_positions, 6);
  EXPECT_EQ(picture.pieces()[0].field.decimals, 2);
  EXPECT_EQ(picture.trailing_literal(), " ");
}

using testing::ErrorNumberOf;

TEST(PictureTest, Errors) {
  EXPECT_EQ(ErrorNumberOf([] { Picture(""); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { Picture("no field"); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { Picture("#########################"); }), 5);  // 25 positions
  EXPECT_EQ(ErrorNumberOf([] { Picture("############.############"); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { Picture("###########.############"); }), 0);  // 24
  EXPECT_EQ(ErrorNumberOf([] { PictureText(Picture("###"), {std::string_view("A")}); }), 13);
  EXPECT_EQ(ErrorNumberOf([] { PictureText(Picture("\\ \\"), {1.0f}); }), 13);
  EXPECT_EQ(ErrorNumberOf([] { PictureText(Picture("\\ \\"), {std::int16_t{1}}); }), 13);
}

TEST(PictureTest, AppendsManyValuesToOneString) {
  const Picture picture("(######.## ");
  TextBuffer out;
  out.Append("WIRE ");
  const std::vector<PictureValue> values = {1.0f, -2.0f};
  AppendPictureText(out, picture, values);
  EXPECT_EQ(out.text(), "WIRE (     1.00 (    -2.00 ");
}

}  // namespace
}  // namespace vortaniq
