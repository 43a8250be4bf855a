#pragma once

#include "platform/platform.h"
#include "state/program_state.h"

namespace vortaniq {

// The CAD-system menu: choose the system by a digit, name the aperture file, read it.
// Returns with DCode filled and the aperture file open on channel 1; choice 6 ends the program.
void ChooseCadSystem(ProgramState& state, Platform& platform);

}  // namespace vortaniq
