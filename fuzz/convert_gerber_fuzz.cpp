// The conversion of an arbitrary Gerber file, as the dialogue runs it after its prompts: the
// conversion pass (and the pass after a split), then the label script. The aperture table is a
// fixed EAGLE wheel with every shape; every question of the conversion (unknown command, unknown
// shape) is answered with an empty line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontend/label_script.h"
#include "fuzz_run.h"
#include "gerber/convert_gerber.h"

namespace vortaniq::fuzzing {
namespace {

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
  state = EveryShapeWheelState();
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
