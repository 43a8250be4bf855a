// The line splitter (menu choice 0) on an arbitrary Gerber file.
#include <cstddef>
#include <cstdint>

#include "fuzz_run.h"
#include "gerber/split_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vortaniq;
  using namespace vortaniq::fuzzing;
  FuzzRun run;
  run.state->GerberFile = "BOARD.GBR";
  run.state->ErrorFileName = run.state->GerberFile;
  run.files.Put(run.state->GerberFile, Bytes(data, size));
  RunAsTheDialogue(run, [&] { SplitLines(*run.state, run.platform); });
  return 0;
}
