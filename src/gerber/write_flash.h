#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "state/program_state.h"

namespace vortaniq {

// Draws one flash of aperture `ap` centred on (x, y) mils on channel 2.
void WriteFlash(ProgramState& state, Platform& platform, std::int16_t ap, float x, float y);

}  // namespace vortaniq
