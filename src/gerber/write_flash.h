#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"
#include "text/picture.h"

namespace vortaniq {

// Draws one flash of aperture `ap` centred on (x, y) mils on channel 2.
void WriteFlash(ProgramState& state, Platform& platform, std::int16_t ap, float x, float y);

// The pictures of flashes, for both front ends. A point is "(x y)", each in six integer
// positions and two decimals.
inline constexpr std::string_view kPointField = "(######.## ######.##)";
const Picture& PointPicture();
// A disc: its centre and a point of its rim.
const Picture& CirclePicture();
// A ring, a circle drawn with a width (EAGLE draws it that wide about its radius): the width,
// the centre and a point of the rim. The dialogue's own flashes draw none.
const Picture& RingPicture();
// A rectangle: two corners.
const Picture& RectanglePicture();

}  // namespace vortaniq
