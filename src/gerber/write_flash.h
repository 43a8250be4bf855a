#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "state/program_state.h"
#include "text/picture.h"

namespace vortaniq {

// Draws one flash of aperture `ap` centred on (x, y) mils on channel 2.
void WriteFlash(ProgramState& state, Platform& platform, std::int16_t ap, float x, float y);

// The pictures of the round and rectangular flashes, whose points are "x y" in six integer
// positions and two decimals: the centre and a point of the rim, the two corners.
const Picture& CirclePicture();
const Picture& RectanglePicture();

}  // namespace vortaniq
