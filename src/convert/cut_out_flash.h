#pragma once

#include <functional>

#include "platform/channels.h"
#include "rs274x/aperture_shape.h"
#include "rs274x/geometry.h"

namespace vortaniq {

// Draws a flash of an aperture with cut-outs (image::HasCutOuts), already under its transform,
// at `at` (mils) as the exact shape: a circle with a round hole in its middle as a circle of a
// width (a ring), any other shape as filled polygons without holes that meet along cut lines.
// `before_polygons` is called before the first polygon.
void WriteCutOutFlash(OutputChannel& script, const rs274x::ApertureShape& shape, rs274x::Point at,
                      const std::function<void()>& before_polygons);

}  // namespace vortaniq
