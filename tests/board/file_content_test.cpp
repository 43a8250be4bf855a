#include "board/file_content.h"

#include <gtest/gtest.h>

namespace vortaniq::board {
namespace {

TEST(FileContent, ExcellonByItsOpening) {
  struct Case {
    const char* label;
    const char* opening;
    bool excellon;
  };
  const Case cases[] = {
      {"a header", "M48\r\nMETRIC,TZ\r\nT1C0.8\r\n%\r\n", true},
      {"a header behind a comment", "; drill file\nM48\n", true},
      {"units first", "INCH,LZ\nT01C0.035\n", true},
      {"a tool definition without a header", "T1C0.8F200S65\nX1Y1\n", true},
      {"a tool selection, then coordinates", "%\nT12\n  X012345Y023456\n", true},
      {"a tool selection at the opening's end", "T12", false},
      {"a word beginning with T", "To whom it may concern\nX marks the spot\n", false},
      {"a tool number in a text", "T1 is the first tool\n", false},
      {"text", "Board notes\n\nFab: 1.6 mm FR4\n", false},
      {"nothing", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(LooksLikeExcellon(c.opening), c.excellon);
  }
}

TEST(FileContent, GerberByItsOpening) {
  struct Case {
    const char* label;
    const char* opening;
    bool gerber;
  };
  const Case cases[] = {
      {"RS-274X", "%FSLAX24Y24*%\n%MOIN*%\n", true},
      {"a comment first, its first line without a star", "G04 start of page 2\nG04 Title *\n",
       true},
      {"RS-274-D", "G54D10*\nX1000Y1000D02*\n", true},
      {"a coordinate with a sign", "X-100Y200D01*", true},
      {"an aperture selection", "D11*", true},
      {"Excellon", "M48\nINCH,TZ\nT1C0.02\n%\nT1\nX1000Y1000\n", false},
      {"a text with stars", "*** Board notes ***\nX marks the spot* here\n", false},
      {"a text that quotes a block", "The file said %MOIN*%. I changed it.\n", false},
      {"blanks after the block", "%MOIN*%  \n", true},
      {"a PDF", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", false},
      {"nothing", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(LooksLikeGerber(c.opening), c.gerber);
  }
}

TEST(FileContent, PlatingByAltiumsComment) {
  EXPECT_EQ(PlatedByComment(";Layer_Color=1\nM48\n;TYPE=PLATED\n"), true);
  EXPECT_EQ(PlatedByComment("M48\n;TYPE=NON_PLATED\n"), false);
  EXPECT_EQ(PlatedByComment("M48\nINCH\n"), std::nullopt);
}

}  // namespace
}  // namespace vortaniq::board
