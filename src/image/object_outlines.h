#pragma once

#include "image/shape.h"
#include "rs274x/aperture_shape.h"
#include "rs274x/geometry.h"
#include "rs274x/plot_events.h"

// The outlines of the objects a Gerber file draws, in board mils as the reader gives them.
// Curves are flattened within kCurveTolerance.
namespace vortaniq::image {

// The area one closed path encloses, counter-clockwise: as it is when it is convex, else
// joined (a path that crosses itself or goes round twice).
[[nodiscard]] Shape PathOutline(Path path);
// A filled circle.
[[nodiscard]] Shape DiscOutline(rs274x::Point centre, double diameter);
// A straight draw with a round aperture `width` mils across: a rectangle with round ends.
[[nodiscard]] Shape StrokeOutline(rs274x::Point start, rs274x::Point end, double width);
// An arc draw with a round aperture: the band the circle sweeps, with round ends.
[[nodiscard]] Shape ArcStrokeOutline(const rs274x::Operation& arc, double width);
// The aperture flashed at `at` after the linear map `map` (Operation::aperture_matrix): its
// pieces in order, those with exposure off cut out of the ones before.
[[nodiscard]] Shape FlashOutline(const rs274x::ApertureShape& aperture, const rs274x::Matrix2& map,
                                 rs274x::Point at);
// A contour of a region, arcs included.
[[nodiscard]] Shape ContourOutline(const rs274x::Contour& contour);

// The aperture has a hole or pieces with exposure off, which EAGLE's circles, rectangles and
// polygons cannot show by themselves.
[[nodiscard]] bool HasCutOuts(const rs274x::ApertureShape& aperture);

}  // namespace vortaniq::image
