#include "frontend/label_script.h"

#include <gtest/gtest.h>

#include "platform/native_file_system.h"
#include "support/scripted_console.h"
#include "support/temp_dir.h"

namespace vortaniq {
namespace {

using testing::CrLfLines;
using testing::TempDir;

struct Label {
  float x;
  float y;
  const char* text;
};

std::string LabelScriptFor(std::initializer_list<Label> labels) {
  TempDir dir;
  NativeFileSystem files;
  ScriptedConsole console;
  Channels channels(files);
  Platform platform{console, files, channels};
  ProgramState state;
  std::size_t i = 0;
  for (const Label& label : labels) {
    ++i;
    state.LabelX[i] = label.x;
    state.LabelY[i] = label.y;
    state.LabelText[i] = label.text;
  }
  state.LabelCount = static_cast<float>(i);
  LabelScript(state, platform);
  channels.Close(2);
  return dir.Read("TX.SCR");
}

TEST(LabelScript, NoLabelsGiveTheFixedLines) {
  EXPECT_EQ(LabelScriptFor({}),
            CrLfLines({"Grid MIL 50 ON;", "CHANGE SIZE  4 ;", "SET UNDO_LOG OFF;", "CHANG LAY 51;",
                       "SET UNDO_LOG ON;"}));
}

TEST(LabelScript, EqualTextsInARowAreStacked) {
  EXPECT_EQ(LabelScriptFor({{1234.5F, 6789.0F, "X12345Y67890D01*"},
                            {10.0F, 20.0F, "A"},
                            {10.0F, 20.0F, "A"},
                            {10.0F, 20.0F, "A"},
                            {10.0F, 20.0F, "B"},
                            {10.0F, 20.0F, "A"}}),
            CrLfLines({"Grid MIL 50 ON;", "CHANGE SIZE  4 ;", "SET UNDO_LOG OFF;", "CHANG LAY 51;",
                       "TEXT 'X12345Y67890D01*' (  1234.50   6789.00);",
                       "TEXT 'A' (    10.00     20.00);", "TEXT 'A' (    14.00     24.00);",
                       "TEXT 'A' (    18.00     28.00);", "TEXT 'B' (    10.00     20.00);",
                       "TEXT 'A' (    10.00     20.00);", "SET UNDO_LOG ON;"}));
}

// A Gerber line is copied into a quoted text; nothing in it may end the text and let the rest
// of the line run as editor commands: neither a quote nor a line end (the editor ends a quoted
// text at the end of its line, and takes the next line's first word as a command). A LF alone
// and a CR behind it are part of a line the dialogue reads.
TEST(LabelScript, NothingInALabelEndsItsText) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"X1Y2D01*';REMOVE;'", "TEXT 'X1Y2D01*'';REMOVE;''' (     1.00      2.00);\r\n"},
      {"X1Y2D01*\nREMOVE *;", "TEXT 'X1Y2D01* REMOVE *;' (     1.00      2.00);\r\n"},
      {"X1Y2D01*\n\rREMOVE *;", "TEXT 'X1Y2D01*  REMOVE *;' (     1.00      2.00);\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string script = LabelScriptFor({{1.0F, 2.0F, c.text}});
    EXPECT_NE(script.find(c.line), std::string::npos) << script;
  }
}

}  // namespace
}  // namespace vortaniq
