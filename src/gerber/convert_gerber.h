#pragma once

// The dialogue's Gerber reader (coordinates: coordinate_block.cpp); `convert` reads with rs274x/.

#include "platform/platform.h"
#include "state/program_state.h"

namespace vortaniq {

// One conversion pass: GerberFile (channel 1) into ScriptFile (channel 2). When a line is too
// long it splits the file, sets SplitDone and RerunAfterSplit and stops early; the pass that
// follows a split never splits again.
void ConvertGerber(ProgramState& state, Platform& platform);

}  // namespace vortaniq
