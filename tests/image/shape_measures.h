#pragma once

#include <cmath>

#include "image/shape.h"

namespace vortaniq::image::testing {

// The area the shape covers, in square mils (holes count negative).
inline double AreaInSquareMils(const Shape& shape) {
  double area = 0.0;
  for (const Path& path : shape) area += ClipperLib::Area(path);
  return area / (kUnitsPerMil * kUnitsPerMil);
}

}  // namespace vortaniq::image::testing
