#include "text/text_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/numbered_error.h"
#include "support/numbered_errors.h"

namespace vortaniq {
namespace {

using testing::ErrorNumberOf;

struct ValueCase {
  std::string text;
  double value;
};

TEST(TextValueTest, ReadsTheNumberAtTheStart) {
  const ValueCase cases[] = {
      {"", 0},
      {"  12.5", 12.5},
      {"1 2 3", 123},
      {"- 5", -5},
      {"+.5", 0.5},
      {"0010", 10},
      {"10*", 10},
      {"01*", 1},
      {"12,5", 12},
      {"1.2.3", 1.2},
      {"1.5E2", 150},
      {"2D1", 20},
      {"1e-3", 0.001},
      {"12E", 12},
      {"12-3", 12},
      {"0.5MM", 0.5},
      {"abc", 0},
      {"--5", 0},
      {"12%", 12},
      // Beyond the table.
      {"-", 0},
      {".", 0},
      {"5.", 5},
      {"\t\n\r 7\r\n", 7},
      {"1\t2\r3\n4", 1234},
      {"12E-", 12},
      {"1.5 e + 2x", 150},
      {"1D-2", 0.01},
      {"12#", 12},
      {"12!", 12},
      {"12 %", 12},
      {"-32768%", -32768},
      {"12&", 12},
      {"1E-400", 0},  // too small for double precision: zero
      {"0E99999", 0},
      {"0.000", 0},
      {"1.7976931348623157E308", std::numeric_limits<double>::max()},
      {"-012345Y067890D01*", -12345},
      {"X012345", 0},
      {"1234567890123456789012", 1234567890123456789012.0},
      {"123456789012345678*", 123456789012345678.0},  // the longest digit run read at once
      {"-9999999999999999999*", -9999999999999999999.0},
      {"&H1F", 31},
      {"&hffff", -1},
      {"&17", 15},
      {"&O17", 15},
      {"&", 0},
      {std::string(300, ' ') + "5", 5},      // leading blanks are not counted
      {"1" + std::string(300, '0'), 1e254},  // 255 characters are looked at
      {std::string(255, '\r') + "5", 0},     // CRs in front count
      {std::string("1\0"
                   "2",
                   3),
       1},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(TextValue(c.text), c.value);
  }
}

// Where the number ends: behind its last character and its type mark, blanks inside it counted.
TEST(TextValueTest, TellsWhereTheNumberEnds) {
  struct EndCase {
    const char* text;
    double value;
    std::size_t end;
  };
  const EndCase cases[] = {
      {"12", 12, 2},           {"12 ", 12, 2},     {"  12x", 12, 4},
      {"1 2 3 ", 123, 5},      {"12#", 12, 3},     {"12 !", 12, 4},
      {"12%", 12, 3},          {"1.5E2,", 150, 5}, {"12E", 12, 3},
      {"-012345Y", -12345, 7}, {"abc", 0, 0},      {"", 0, 0},
      {"   ", 0, 0},           {"-", 0, 1},        {"&H1F ", 31, 4},
      {"1.2.3", 1.2, 3},       {"1.5#", 1.5, 4},   {"-2.5!", -2.5, 5},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::size_t end = 99;
    EXPECT_EQ(TextValue(c.text, end), c.value);
    EXPECT_EQ(end, c.end);
  }
}

TEST(TextValueTest, ZeroHasNoSign) {
  EXPECT_FALSE(std::signbit(TextValue("-0")));
  EXPECT_FALSE(std::signbit(TextValue("-0.000E5")));
}

TEST(TextValueTest, Errors) {
  struct ErrorCase {
    const char* text;
    int error;
  };
  const ErrorCase cases[] = {
      {"1.5%", 13}, {"40000%", 13}, {"-32769%", 13}, {"1E2%", 13},   {"12E%", 13}, {"1.5&", 13},
      {"1D1&", 13}, {"1E400", 6},   {"-1D309", 6},   {"&H10000", 6}, {"1.5 #", 0}, {"1.5!", 0},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorNumberOf([&] { TextValue(c.text); }), c.error);
  }
}

TEST(ToIntegerTest, NearestWithHalvesToEven) {
  const std::pair<double, int> cases[] = {
      {2.5, 2},         {3.5, 4},           {-2.5, -2},
      {-0.5, 0},        {0.5, 0},           {1.5, 2},
      {2.4, 2},         {-2.6, -3},         {0.49999999999999994, 0},
      {32767.4, 32767}, {-32768.5, -32768}, {-32768.4, -32768},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(ToInteger(value), expected);
  }
  for (const double value : {32767.5, -32768.6, 1e10, std::nan("")}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(ErrorNumberOf([&] { ToInteger(value); }), 6);
  }
}

TEST(ToSingleTest, NearestSingleOrOverflow) {
  constexpr auto kLargest = static_cast<double>(std::numeric_limits<float>::max());
  EXPECT_EQ(ToSingle(0.1), 0.1f);
  EXPECT_EQ(ToSingle(-25.4), -25.4f);
  EXPECT_EQ(ToSingle(1e-50), 0.0f);
  EXPECT_EQ(ToSingle(kLargest), std::numeric_limits<float>::max());
  EXPECT_EQ(ToSingle(-(kLargest + 0x1p102)), -std::numeric_limits<float>::max());
  for (const double value :
       {kLargest + 0x1p103, 1e39, -1e300, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(ErrorNumberOf([&] { ToSingle(value); }), 6);
  }
}

}  // namespace
}  // namespace vortaniq
