#pragma once

#include <vector>

#include "image/shape.h"
#include "rs274x/geometry.h"
#include "text/write_items.h"

namespace vortaniq {

// The outline of a filled polygon is drawn this wide (mils): EAGLE draws a polygon's edge with
// its width, so the fill reaches a twentieth of a mil beyond the Gerber outline.
inline constexpr float kPolygonWidth = 0.1F;

// A filled polygon's command, before its first point.
const Picture& PolygonPicture();

// The vertices, each moved by (x, y), a point a line.
void WritePointLines(WriteItems& out, const std::vector<rs274x::Point>& vertices, float x, float y);

// "POLYGON 0.10" with the vertices moved by (x, y), closed on its first point.
void WriteFilledPolygon(WriteItems& out, const std::vector<rs274x::Point>& vertices, float x,
                        float y);

// Every piece as a filled polygon.
void WriteFilledPolygons(WriteItems& out, const std::vector<image::Path>& pieces);

}  // namespace vortaniq
