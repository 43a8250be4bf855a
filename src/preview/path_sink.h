#pragma once

#include <cstdint>
#include <string>

#include "preview/geometry.h"

namespace vortaniq::preview {

// How a path is painted.
enum class PathKind {
  kStroke,    // lines of one width, round ends and joins
  kHairline,  // lines thinner than a mil: one screen pixel at any zoom
  kArea,      // filled, without an outline
  kOutlined,  // filled, with an outline of one width (POLYGON)
};

// The d attribute of one <path> being gathered, in SVG coordinates (y down): consecutive pieces
// that continue where the last ended go on without a new "M".
class PathSink {
 public:
  PathSink(int layer, PathKind kind, std::int64_t width_hundredths)
      : layer_(layer), kind_(kind), width_(width_hundredths) {}

  [[nodiscard]] int layer() const { return layer_; }
  [[nodiscard]] PathKind kind() const { return kind_; }
  [[nodiscard]] std::int64_t width() const { return width_; }
  [[nodiscard]] const std::string& data() const { return data_; }
  [[nodiscard]] bool empty() const { return data_.empty(); }

  void Line(Point from, Point to);
  void Arc(const ArcSegment& arc);  // from arc.from to arc.to
  void Dot(Point center);           // a disc as wide as the stroke
  void Circle(Point center, double radius);
  void Rectangle(Point a, Point b);
  void StartArea(Point first);
  void AreaLine(Point to);
  void AreaArc(const ArcSegment& arc);
  void CloseArea();

  // The opening of the element, up to the d attribute's opening quote.
  [[nodiscard]] std::string ElementStart() const;
  static constexpr std::string_view kElementEnd = "\"/>\n";
  // Empties the gathered data; the next piece starts with "M".
  void Clear();
  // Empties the gathered data but keeps the pen: the rest of an open area follows, its first
  // number kept apart from the last one written.
  void ClearKeepingPen();

  std::uint64_t last_use = 0;
  bool open_in_file = false;  // the element's start and part of its data are written already

 private:
  void MoveTo(Point p);
  void Command(char letter);
  void Pair(Point p);

  int layer_;
  PathKind kind_;
  std::int64_t width_;
  std::string data_;
  Point pen_;
  bool has_pen_ = false;
  char last_command_ = 0;
};

}  // namespace vortaniq::preview
