#pragma once

// The picture of a comparison, for a person to look at where the two pictures differ.
#include <string>

#include "pixels/copper_mask.h"

namespace vortaniq::pixels {

// The comparison as a PNG picture in five colours: black where neither picture has copper,
// grey where both have, dark yellow for differences within the edge tolerance, red for copper
// of the reference (gerbv's) alone, cyan for copper of the preview alone.
std::string DifferencePng(const MaskComparison& comparison, int width, int height);

}  // namespace vortaniq::pixels
