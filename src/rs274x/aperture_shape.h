#pragma once

#include <string>
#include <vector>

#include "rs274x/geometry.h"
#include "rs274x/reader_options.h"

namespace vortaniq::rs274x {

// The template an aperture was defined with (%ADD<n><template>,...*%).
enum class ApertureTemplate : unsigned char {
  kCircle,     // C
  kRectangle,  // R
  kObround,    // O
  kPolygon,    // P (regular polygon)
  kMacro,      // the name of an %AM macro
};

// One piece of an aperture's image, in mils relative to the flash point, in the order drawn.
// A piece with exposure off is a hole in the aperture: it removes what the aperture's earlier
// pieces drew, and lets through what lies beneath the flash (it does not erase the board).
struct ShapePrimitive {
  enum class Kind : unsigned char { kCircle, kPolygon };
  Kind kind = Kind::kCircle;
  bool exposure_on = true;
  Point centre;                 // kCircle
  double diameter = 0.0;        // kCircle, mils
  std::vector<Point> vertices;  // kPolygon: closed implicitly (the last vertex joins the first)
};

// An aperture as defined by the file, evaluated. Curves of the outline (obround ends, polygon
// primitives of macros with arcs such as thermals) are polygons whose points lie on the true
// outline and which stray from it by at most the reader's curve tolerance (0.1 mil), unless a
// curve would need more than the cap of points of one curve (kMaxCurvePoints, curves.h).
struct ApertureShape {
  int dcode = 0;
  ApertureTemplate kind = ApertureTemplate::kCircle;
  std::string macro_name;          // kMacro only
  std::vector<double> parameters;  // the %AD parameters as written, lengths in `units`
  Units units = Units::kInch;      // the file's unit when the aperture was defined
  // The standard templates' sizes in mils (0 where the template has none):
  // C: size_x = size_y = diameter; R, O: size_x, size_y; P: size_x = size_y = outer diameter.
  double size_x = 0.0;
  double size_y = 0.0;
  double hole_x = 0.0;            // hole diameter (round hole: hole_y == 0), or the width of a
  double hole_y = 0.0;            // rectangular hole of older files (hole_y > 0)
  int polygon_vertices = 0;       // P
  double polygon_rotation = 0.0;  // P, degrees counter-clockwise
  std::vector<ShapePrimitive> primitives;
  double reach = 0.0;  // how far its pieces reach from the flash point, at most (mils)
  int line = 0;        // where the definition starts
};

}  // namespace vortaniq::rs274x
