#pragma once

#include "state/program_state.h"
#include "platform/platform.h"

namespace vortaniq {

// One conversion pass: GerberFile (channel 1) into ScriptFile (channel 2). Sets SplitDone and
// stops early when a line is too long and the file had to be split.
void ConvertGerber(ProgramState& state, Platform& platform);

}  // namespace vortaniq
