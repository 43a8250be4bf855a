// The conversion of an arbitrary Gerber file, as the dialogue runs it after its prompts: the
// conversion pass (and the pass after a split), then the label script. The aperture table is a
// fixed EAGLE wheel with every shape; every question of the conversion (unknown command, unknown
// shape) is answered with an empty line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "apertures/aperture_readers.h"
#include "frontend/label_script.h"
#include "fuzz_run.h"
#include "gerber/convert_gerber.h"

namespace vortaniq::fuzzing {
namespace {

// Every shape of the EAGLE list, in both units, and a D-code (D19) left undefined.
constexpr std::string_view kWheel =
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

// The program state after the EAGLE reader has read the wheel, once for all runs.
const ProgramState& WheelState() {
  static const ProgramState* const state = [] {
    FuzzRun run;
    run.files.Put("BOARD.WHL", kWheel);
    run.channels.OpenInput(kInputChannel, "BOARD.WHL");
    ReadEagleWheel(*run.state, run.platform);
    return run.state.release();
  }();
  return *state;
}

// Enough empty answers for every line of both passes: a pass-one line ends at a CR, a line of
// the split file after a "*" or a "G".
std::size_t MostQuestions(std::string_view gerber) {
  const auto count = [gerber](char c) {
    return static_cast<std::size_t>(std::count(gerber.begin(), gerber.end(), c));
  };
  return count('\r') + count('*') + count('G') + 2;
}

}  // namespace
}  // namespace vortaniq::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vortaniq;
  using namespace vortaniq::fuzzing;
  const std::string_view gerber = Bytes(data, size);
  FuzzRun run;
  ProgramState& state = *run.state;
  state = WheelState();
  state.GerberFile = "BOARD.GBR";
  state.GerberExtension = "GBR";
  state.ScriptFile = "GBR-GBR.SCR";
  state.ErrorFileName = state.ScriptFile;
  state.WireLayer = 1;
  state.SignalNames = 1;
  state.FlashLayer = 101;
  run.files.Put(state.GerberFile, gerber);
  for (std::size_t i = MostQuestions(gerber); i > 0; --i) run.console.Feed("");
  RunAsTheDialogue(run, [&] {
    ConvertGerber(state, run.platform);
    if (state.RerunAfterSplit != 0) ConvertGerber(state, run.platform);
    run.channels.Close(kOutputChannel);
    LabelScript(state, run.platform);
    run.channels.Close(kInputChannel);
    run.channels.Close(kOutputChannel);
  });
  return 0;
}
