#pragma once

#include "rs274x/aperture_shape.h"
#include "rs274x/geometry.h"
#include "rs274x/plot_events.h"

namespace vortaniq::rs274x {

// The linear map of %LM, %LR and %LS: mirror, then rotate, then scale.
[[nodiscard]] Matrix2 ApertureTransformMatrix(const ApertureTransform& transform);

// The shape under a linear map (Operation::aperture_matrix): every vertex and circle centre
// mapped, circle diameters scaled. A map that does not keep circles round (a different scale
// along x and y) turns each circle into a polygon within `tolerance` mils of the ellipse.
// The template, parameters and sizes are kept as they were.
[[nodiscard]] ApertureShape TransformedAperture(const ApertureShape& shape, const Matrix2& map,
                                                double tolerance = 0.1);

}  // namespace vortaniq::rs274x
