#pragma once

#include <vector>

#include "image/shape.h"

namespace vortaniq::image {

// The shape (less `cut`) as simple polygons without holes that together cover exactly its area: a
// part with holes is cut along vertical lines, each through a hole, into pieces that meet along
// those lines. EAGLE fills a polygon's outline only, so a hole needs a cut that opens it to the
// outside.
[[nodiscard]] std::vector<Path> HoleFreePieces(const Shape& shape, const Shape& cut = {});

}  // namespace vortaniq::image
