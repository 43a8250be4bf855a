#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

namespace vortaniq {
namespace {

TEST(TerminalKeys, SequencesEndWhereTheirKindSays) {
  const struct {
    const char* after_escape;
    bool complete;
  } cases[] = {
      {"", false},  {"[", false}, {"[1", false}, {"[1;5", false}, {"[1;5A", true}, {"[15~", true},
      {"O", false}, {"OP", true}, {"[[", false}, {"[[A", true},   {"a", true},  // Alt and a key
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after_escape);
    EXPECT_EQ(EscapeSequenceComplete(c.after_escape), c.complete);
  }
}

TEST(TerminalKeys, KeysGetTheirPcScanCodes) {
  const struct {
    const char* after_escape;
    int code;
  } cases[] = {
      {"[A", 72},   {"OA", 72},   {"[B", 80},    {"[D", 75},    {"[1;5C", 77}, {"[H", 71},
      {"[F", 79},   {"[1~", 71},  {"[4~", 79},   {"[2~", 82},   {"[3~", 83},   {"[5~", 73},
      {"[6~", 81},  {"OP", 59},   {"OS", 62},    {"[[A", 59},   {"[[E", 63},   {"[15~", 63},
      {"[17~", 64}, {"[21~", 68}, {"[23~", 133}, {"[24~", 134}, {"[Z", 15},    {"[99~", 0},
      {"[x~", 0},   {"[M", 0},    {"a", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after_escape);
    EXPECT_EQ(ExtendedKeyCode(c.after_escape), c.code);
  }
}

}  // namespace
}  // namespace vortaniq
