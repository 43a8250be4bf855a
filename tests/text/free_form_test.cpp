#include "text/free_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace vortaniq {
namespace {

struct SingleCase {
  float value;
  const char* text;
};

TEST(FreeFormTest, SinglesShowSevenSignificantDigits) {
  const SingleCase cases[] = {
      {0.0f, " 0 "},
      {3.0f, " 3 "},
      {-5.0f, "-5 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {1.1f, " 1.1 "},
      {25.4f, " 25.4 "},
      {123.4567f, " 123.4567 "},
      {1.0f / 3.0f, " .3333333 "},
      {2.0f / 3.0f, " .6666667 "},
      {0.0393701f, " .0393701 "},
      {1234567.8f, " 1234568 "},
      {1000000.0f, " 1000000 "},
      {10000000.0f, " 1E+07 "},
      {12345678.0f, " 1.234568E+07 "},
      {0.0001f, " .0001 "},
      {0.0000001f, " .0000001 "},
      {0.00000015f, " 1.5E-07 "},
      {0.01234567f, " 1.234567E-02 "},
      {-0.000012345f, "-1.2345E-05 "},
      // Beyond the table: zero of either sign, a carry through seven nines, the extremes.
      {-0.0f, " 0 "},
      {0.01f, " .01 "},  // the single is .009999999776..., so seven nines carry
      {9999999.0f, " 9999999 "},
      {0.1f, " .1 "},
      {100.0f, " 100 "},
      {std::numeric_limits<float>::max(), " 3.402823E+38 "},
      {std::numeric_limits<float>::min(), " 1.175494E-38 "},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
      {-std::numeric_limits<float>::max(), "-3.402823E+38 "},
      {0.00000099999f, " 9.9999E-07 "},
  };
  for (const SingleCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FreeForm(c.value), c.text);
  }
}

TEST(FreeFormTest, IntegersAndCounts) {
  EXPECT_EQ(FreeForm(std::int16_t{0}), " 0 ");
  EXPECT_EQ(FreeForm(std::int16_t{4}), " 4 ");
  EXPECT_EQ(FreeForm(std::int16_t{100}), " 100 ");
  EXPECT_EQ(FreeForm(std::int16_t{-1}), "-1 ");
  EXPECT_EQ(FreeForm(std::int16_t{-32768}), "-32768 ");
  // The free bytes of a drive are written in full, however large.
  EXPECT_EQ(FreeForm(std::uint64_t{5'000'000'000}), " 5000000000 ");
  EXPECT_EQ(FreeForm(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808 ");
}

// Small integers are put in place by a shorter way than the others.
TEST(FreeFormTest, IntegersAreTheirDecimalDigitsBetweenTheSignPositionAndABlank) {
  for (std::int64_t value = -1100; value <= 1100; ++value) {
    SCOPED_TRACE(value);
    const std::string digits = std::to_string(value);
    ASSERT_EQ(FreeForm(value), (value < 0 ? digits : " " + digits) + " ");
  }
}

TEST(FreeFormTest, AppendsToWhatIsThere) {
  TextBuffer out;
  out.Append("CHANGE SIZE");
  AppendFreeForm(out, std::int64_t{4});
  AppendFreeForm(out, 0.5f);
  EXPECT_EQ(out.text(), "CHANGE SIZE 4  .5 ");
}

TEST(NumberTextTest, SignPositionWithoutTrailingBlank) {
  EXPECT_EQ(NumberText(1), " 1");
  EXPECT_EQ(NumberText(100), " 100");
  EXPECT_EQ(NumberText(-3), "-3");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-32768), "-32768");
}

}  // namespace
}  // namespace vortaniq
