#pragma once

#include "image/shape.h"

// Union and difference of shapes, each result in the orientation shape.h describes.
namespace vortaniq::image {

// The area that one or more of the shapes' paths cover (non-zero rule): also a shape's own
// normal form, whatever the orientation of its paths.
[[nodiscard]] Shape Joined(const Shape& paths);
// The area of `a` or `b`.
[[nodiscard]] Shape Joined(const Shape& a, const Shape& b);
// The area of `a` outside `b`.
[[nodiscard]] Shape Cut(const Shape& a, const Shape& b);

}  // namespace vortaniq::image
