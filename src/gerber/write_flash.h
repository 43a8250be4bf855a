#pragma once

#include <cstdint>

#include "state/program_state.h"
#include "platform/platform.h"

namespace vortaniq {

// Draws one flash of aperture `ap` centred on (x, y) mils on channel 2.
void WriteFlash(ProgramState& state, Platform& platform, std::int16_t ap, float x, float y);

}  // namespace vortaniq
