#include "convert/file_kind.h"

#include <gtest/gtest.h>

namespace vortaniq {
namespace {

TEST(FileKind, ExcellonByItsOpening) {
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

}  // namespace
}  // namespace vortaniq
