#include "text/text_ops.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/numbered_error.h"
#include "support/numbered_errors.h"

namespace vortaniq {
namespace {

using testing::ErrorNumberOf;

TEST(TextOpsTest, PiecesOfTexts) {
  EXPECT_EQ(MidText("ABCDE", 2, 3), "BCD");
  EXPECT_EQ(MidText("ABC", 4, 1), "");
  EXPECT_EQ(MidText("ABC", 2, 10), "BC");
  EXPECT_EQ(MidText("ABC", 2), "BC");
  EXPECT_EQ(MidText("ABC", 3, 0), "");
  EXPECT_EQ(MidText("", 1), "");
  EXPECT_EQ(LeftText("ABC", 5), "ABC");
  EXPECT_EQ(LeftText("ABC", 0), "");
  EXPECT_EQ(LeftText("ABC", 2), "AB");
  EXPECT_EQ(RightText("ABC", 2), "BC");
  EXPECT_EQ(RightText("ABC", 0), "");
  EXPECT_EQ(RightText("ABC", 9), "ABC");
  EXPECT_EQ(TextLength("G54D10*"), 7);
}

// A line read from a file may be longer than the program's own texts; taking "the rest" of it
// must not cut it.
TEST(TextOpsTest, TheRestOfAVeryLongLineIsWhole) {
  const std::string line(100000, 'X');
  EXPECT_EQ(MidText(line, 2).size(), 99999U);
  EXPECT_EQ(MidText(line, 2, kMaxTextLength).size(), 99999U);
  EXPECT_EQ(MidText(line, 2, 40000).size(), 40000U);
}

TEST(TextOpsTest, FindText) {
  struct FindCase {
    int start;
    const char* s;
    const char* t;
    int position;
  };
  const FindCase cases[] = {
      {1, "G54D10*", "D", 4}, {5, "G54D10*", "D", 0}, {8, "ABC", "C", 0}, {2, "ABC", "", 2},
      {4, "ABC", "", 0},      {1, "", "", 0},         {1, "", "A", 0},    {3, "ABC", "C", 3},
      {1, "ABCABC", "CA", 3}, {1, "ABC", "ABCD", 0},  {1, "abc", "B", 0}, {2, "ABAB", "AB", 3},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(std::string(c.s) + " / " + c.t + " from " + std::to_string(c.start));
    EXPECT_EQ(FindText(c.start, c.s, c.t), c.position);
  }
  EXPECT_EQ(FindText("X10Y20", "Y"), 4);
}

TEST(TextOpsTest, UpperCaseTouchesOnlyPlainLetters) {
  EXPECT_EQ(UpperText("mm"), "MM");
  EXPECT_EQ(UpperText("d10*x-5"), "D10*X-5");
  EXPECT_EQ(UpperText("\x84\x94\x81{}`"), "\x84\x94\x81{}`");  // umlauts stay
  std::string name = "board.gbr";
  UpperInPlace(name);
  EXPECT_EQ(name, "BOARD.GBR");
}

TEST(TextOpsTest, CharTextAndJoins) {
  EXPECT_EQ(CharText(9), "\t");
  EXPECT_EQ(CharText(0), std::string(1, '\0'));
  EXPECT_EQ(CharText(255), "\xff");
  EXPECT_EQ(JoinTexts({"GBR-", "GBR", ".SCR"}), "GBR-GBR.SCR");
  const std::string half(16384, 'a');
  EXPECT_EQ(JoinTexts({half, std::string(16383, 'b')}).size(), 32767U);
}

TEST(TextOpsTest, Errors) {
  const std::string half(16384, 'a');
  EXPECT_EQ(ErrorNumberOf([] { MidText("ABC", 0, 1); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { MidText("ABC", 2, -2); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { LeftText("ABC", -1); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { RightText("ABC", -1); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { FindText(0, "ABC", "A"); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { FindText(-1, "", ""); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { CharText(256); }), 5);
  EXPECT_EQ(ErrorNumberOf([] { CharText(-1); }), 5);
  EXPECT_EQ(ErrorNumberOf([&] { JoinTexts({half, half}); }), 5);
}

}  // namespace
}  // namespace vortaniq
