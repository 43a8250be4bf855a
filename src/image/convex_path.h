#pragma once

#include "image/shape.h"

namespace vortaniq::image {

// The path turns one way only (or goes straight on) and goes round once: the outline of a
// convex area, which needs no joining to stand as a shape, and which another convex outline
// crosses at most twice for each edge of the two with fewer. Exact in integers; false for a
// path with a vertex beyond 2^30 units, whose products could overflow.
[[nodiscard]] bool IsConvex(const Path& path);

}  // namespace vortaniq::image
