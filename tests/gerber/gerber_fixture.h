#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/channels.h"
#include "platform/native_file_system.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "support/faulty_file_system.h"
#include "support/scripted_console.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {

// The script lines of a file written with CR LF; a last line left open is kept as it stands.
inline std::vector<std::string> ScriptLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string_view::npos;
       end = text.find("\r\n", start)) {
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// The conversion in a fresh current directory over the real file system (with failures to
// inject), a scripted console and a program state with layers 1 and 101.
class GerberTest : public ::testing::Test {
 protected:
  GerberTest() {
    state->GerberFile = "BOARD.GBR";
    state->ScriptFile = "GBR-GBR.SCR";
    state->WireLayer = 1;
    state->FlashLayer = 101;
    console.set_redirected(true);
  }

  void SetAperture(std::int16_t d, ApertureShape shape, float size_x, float size_y) {
    state->DCode.At(d, ApertureTable::kShapeField) = static_cast<float>(shape);
    state->DCode.At(d, ApertureTable::kSizeXField) = size_x;
    state->DCode.At(d, ApertureTable::kSizeYField) = size_y;
  }

  // Writes the Gerber file with CR LF after every line.
  void WriteGerber(std::initializer_list<std::string_view> lines) const {
    dir.Write(state->GerberFile, CrLfLines(lines));
  }

  // Opens channel 2 on a script of its own, for the writers that expect it open.
  void OpenScript() { channels.OpenOutput(2, state->ScriptFile); }
  std::vector<std::string> ClosedScriptLines() {
    channels.Close(2);
    return ScriptLines(dir.Read(state->ScriptFile));
  }

  TempDir dir;
  NativeFileSystem posix;
  FaultyFileSystem files{posix};
  ScriptedConsole console;
  Channels channels{files};
  Platform platform{console, files, channels};
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
};

}  // namespace vortaniq::testing
