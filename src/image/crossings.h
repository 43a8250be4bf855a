#pragma once

#include <cstdint>

#include "image/shape.h"

namespace vortaniq::image {

// How often the edges of the two shapes' paths (all of them, those of one path among
// themselves too) cross or touch, counted once for every cell of a grid over them that both
// edges of a pair pass through; edges that follow one another on a path are not counted. The
// clipping of the shapes takes time and memory in proportion to their vertices and these
// crossings. Counting stops past `stop_after`, and so it does when the edges lie so close
// together that counting would take more than a few times the clipping of so many vertices
// without crossings: the result is then stop_after + 1.
[[nodiscard]] std::uint64_t CrossingsOf(const Shape& a, const Shape& b, std::uint64_t stop_after);

}  // namespace vortaniq::image
