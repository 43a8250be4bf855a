#pragma once

#include "rs274x/geometry.h"

namespace vortaniq::rs274x {

struct ArcCentre {
  Point centre;
  bool full_circle = false;
  double radius_mismatch = 0.0;  // |end radius - start radius|, mils
  bool within_quadrant = true;   // G74: the arc turns at most 90 degrees
};

// G75: the centre is start + offset; an arc back to its start is a full circle.
[[nodiscard]] ArcCentre MultiQuadrantCentre(Point start, Point end, Point offset);

// G74: of the four centres start + (+-|I|, +-|J|), the one whose arc in the given direction
// turns at most 90 degrees and whose start and end radii agree best (when none turns within 90
// degrees, the best agreement of all, with within_quadrant false). Never a full circle.
[[nodiscard]] ArcCentre SingleQuadrantCentre(Point start, Point end, Point offset, bool clockwise);

}  // namespace vortaniq::rs274x
