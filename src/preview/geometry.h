#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace vortaniq::preview {

struct Point {
  double x = 0.0;  // mils, y up
  double y = 0.0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A length in hundredths of a mil, the picture's resolution, rounded half away from zero.
inline std::int64_t Hundredths(double mils) { return std::llround(mils * 100.0); }

// The same point to the hundredth of a mil.
bool SameSpot(Point a, Point b);

// An axis-parallel box; empty until a point is added.
struct Box {
  double min_x = 0.0;
  double min_y = 0.0;
  double max_x = 0.0;
  double max_y = 0.0;
  bool empty = true;

  void Add(Point p, double margin = 0.0);
  void Add(const Box& other);
};

// A circular arc from one point to another.
struct ArcSegment {
  Point from;
  Point to;
  Point center;
  double radius = 0.0;
  double start_degrees = 0.0;  // the angle of `from` seen from the centre
  double sweep_degrees = 0.0;  // positive counterclockwise, |sweep| < 360
};

// A wire's arc given by the angle it covers (EAGLE's curve, -360 < curve < 360, positive
// counterclockwise). Nothing for a curve of 0 or of a full turn: the wire is then straight.
std::optional<ArcSegment> ArcFromCurve(Point from, Point to, double curve_degrees);

// A wire's arc given by "@radius": the shorter of the two arcs of that radius, counterclockwise
// for a positive radius and clockwise for a negative one; a radius shorter than half the
// distance between the points gives a half circle.
std::optional<ArcSegment> ArcFromRadius(Point from, Point to, double radius);

// EAGLE's ARC command: the first point lies on the circle, the second opposite it, and the
// third gives the angle where the arc ends. Nothing when the points make no arc.
std::optional<ArcSegment> ArcThroughDiameter(Point first, Point opposite, Point end,
                                             bool clockwise);

Box ArcBounds(const ArcSegment& arc);

}  // namespace vortaniq::preview
