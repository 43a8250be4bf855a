#pragma once

#include "platform/platform.h"
#include "state/program_state.h"

namespace vortaniq {

// Rewrites GerberFile so that every block ends a line (a line end after every "*" and after
// every "G" with its two following characters). Closes channels 1, 2 and 7.
void SplitLines(ProgramState& state, Platform& platform);

}  // namespace vortaniq
