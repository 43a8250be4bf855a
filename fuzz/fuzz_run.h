#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "apertures/aperture_readers.h"
#include "dialogue/error_reporting.h"
#include "memory_file_system.h"
#include "platform/channels.h"
#include "platform/numbered_error.h"
#include "platform/platform.h"
#include "platform/program_end.h"
#include "state/program_state.h"
#include "support/scripted_console.h"

// What every fuzz target shares: the program's doors for one run, and the rule of how a run may
// end. A target that lets anything else out of its run (another exception, a signal, a sanitizer
// report) has found a fault.
namespace vortaniq::fuzzing {

// The input bytes as a text.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One run's doors: files in memory, a scripted console (redirected, so that a stop waits for no
// key) and a fresh program state with the error texts loaded, as the main sequence starts.
struct FuzzRun {
  FuzzRun() {
    console.set_redirected(true);
    LoadErrorMessages(*state);
  }

  MemoryFileSystem files;
  ScriptedConsole console;
  Channels channels{files};
  Platform platform{console, files, channels};
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
};

// Runs a step of the dialogue as the main sequence does: a numbered error goes to the error
// handler, which reports it and returns where the dialogue would go on, or ends the program.
// The ends a run may have: it returns, it ends the program (a stop, a fatal notice, a reported
// error), or it meets the break key (the scripted answers ran out).
template <typename Step>
void RunAsTheDialogue(FuzzRun& run, Step step) {
  try {
    try {
      step();
    } catch (const NumberedError& failure) {
      ErrorHandler(*run.state, run.platform, failure.number());
    }
  } catch (const ProgramEnd&) {  // NOLINT(bugprone-empty-catch): an end the program may have
  } catch (const BreakKey&) {    // NOLINT(bugprone-empty-catch): as above
  }
}

// An EAGLE wheel with every shape, in both units, and a D-code (D19) left undefined.
inline constexpr std::string_view kEveryShapeWheel =
    "D010 draw       0.010inch\r\n"
    "D011 round      0.060inch\r\n"
    "D012 rectangle  0.080inch x 0.040inch\r\n"
    "D013 octagon    1.524mm\r\n"
    "D014 oval       2.032mm x 1.016mm\r\n"
    "D015 square     0.070inch\r\n"
    "D016 oval       0.040inch x 0.090inch\r\n"
    "D017 annulus    0.100inch\r\n"
    "D018 thermal    0.080inch\r\n"
    "D020 draw       0.508mm\r\n"
    "D005 round      0.8mm\r\n";

// The program state after the EAGLE reader has read kEveryShapeWheel, once for all runs.
inline const ProgramState& EveryShapeWheelState() {
  static const ProgramState* const state = [] {
    FuzzRun run;
    run.files.Put("BOARD.WHL", kEveryShapeWheel);
    run.channels.OpenInput(kInputChannel, "BOARD.WHL");
    ReadEagleWheel(*run.state, run.platform);
    run.channels.Close(kInputChannel);
    return run.state.release();
  }();
  return *state;
}

// A reader of a file the menu has opened on channel 1 (an aperture reader), run on `bytes` as
// that file, then the channel closed as the main sequence closes it.
template <typename Reader>
void RunReader(std::string_view bytes, Reader reader) {
  static constexpr char kFileName[] = "WHEEL.TXT";
  FuzzRun run;
  run.files.Put(kFileName, bytes);
  run.state->WheelFileName = kFileName;
  run.state->CoordDivisor = 10.0F;
  RunAsTheDialogue(run, [&] {
    run.channels.OpenInput(kInputChannel, kFileName);
    reader(*run.state, run.platform);
    run.channels.Close(kInputChannel);
  });
}

}  // namespace vortaniq::fuzzing
