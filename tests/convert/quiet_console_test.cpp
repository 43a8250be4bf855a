// The command line's console: a question that the dialogue's writers would ask ends the
// conversion of the file, and the question is the reason the command line reports.
#include "convert/quiet_console.h"

#include <gtest/gtest.h>

#include "gerber/write_flash.h"
#include "platform/channels.h"
#include "platform/native_file_system.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace vortaniq {
namespace {

TEST(QuietConsole, AQuestionOfTheFlashWriterEndsWithTheQuestionAsItsReason) {
  QuietConsole console;
  NativeFileSystem files;
  Channels channels(files);
  Platform platform{console, files, channels};
  ProgramState state;
  state.DCode.At(30, ApertureTable::kShapeField) = 9.0F;  // no shape the writer knows
  console.Write("a line of the listing before");
  console.LineEnd();
  try {
    WriteFlash(state, platform, 30, 0.0F, 0.0F);
    ADD_FAILURE() << "nobody answers on the command line";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, ExitStatus::kFailure);
    EXPECT_EQ(end.reason,
              "the dialogue would ask \"Unbekannte Blitz-Blendenform / unkwon aperture shape!\" "
              "here, which the command line cannot answer");
  }
}

}  // namespace
}  // namespace vortaniq
