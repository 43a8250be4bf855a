#include "convert/clear_polarity.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "convert/swept_area.h"
#include "image/hole_free_pieces.h"
#include "image/object_outlines.h"
#include "image/shape_operations.h"

namespace vortaniq {
namespace {

// The aperture of a draw is one the file defines that is no circle: the plotter paints the area
// it sweeps (or its flash, for a draw of no length), where it draws a round wire for a circle.
bool IsShapedStroke(const rs274x::Operation& operation) {
  return operation.aperture != nullptr &&
         operation.aperture->kind != rs274x::ApertureTemplate::kCircle &&
         operation.interpolation == rs274x::Interpolation::kLinear;
}

image::Shape PathOf(const std::vector<rs274x::Point>& points) {
  image::Path path;
  path.reserve(points.size());
  for (const rs274x::Point& point : points) path.push_back(image::ToUnits(point));
  return image::PathOutline(std::move(path));
}

// The outline of what the plotter draws for a shaped stroke (IsShapedStroke).
image::Shape ShapedStrokeOutline(const rs274x::Operation& operation, double width) {
  const rs274x::ApertureShape& aperture = *operation.aperture;
  // Alike in the script, as the plotter compares them: a flash.
  if (static_cast<float>(operation.start.x) == static_cast<float>(operation.target.x) &&
      static_cast<float>(operation.start.y) == static_cast<float>(operation.target.y)) {
    return image::FlashOutline(aperture, operation.aperture_matrix, operation.target);
  }
  const SweptArea area =
      SweptAreaOf(aperture, operation.aperture_matrix, operation.start, operation.target);
  switch (area.form) {
    case SweptArea::Form::kRectangle:
      return PathOf({area.low, {area.high.x, area.low.y}, area.high, {area.low.x, area.high.y}});
    case SweptArea::Form::kPolygon:
      return PathOf(area.outline);
    case SweptArea::Form::kRoundWire:
      break;
  }
  return image::StrokeOutline(operation.start, operation.target, width);
}

}  // namespace

image::Shape OutlineOf(const rs274x::Operation& operation, rs274x::OpCode op, double width) {
  if (op == rs274x::OpCode::kFlash) {
    if (operation.aperture == nullptr) return {};
    return image::FlashOutline(*operation.aperture, operation.aperture_matrix, operation.target);
  }
  if (operation.interpolation != rs274x::Interpolation::kLinear) {
    return image::ArcStrokeOutline(operation, width);
  }
  if (IsShapedStroke(operation)) return ShapedStrokeOutline(operation, width);
  return image::StrokeOutline(operation.start, operation.target, width);
}

namespace {

// How far the aperture reaches from its flash point under its map, at most (mils).
double ReachOf(const rs274x::ApertureShape& aperture, const rs274x::Matrix2& map) {
  return aperture.reach * map.StretchBound();
}

// What the plotter draws for the object lies within `reach` mils of the segment from `start` to
// `end`: found without its outline.
struct Extent {
  rs274x::Point start;
  rs274x::Point end;
  double reach = 0.0;

  [[nodiscard]] image::Box Box() const {
    if (start == end) return image::BoxAbout(start, reach);
    return image::Around(image::BoxAbout(start, reach), image::BoxAbout(end, reach));
  }
};

// The extent of an object that draws something (a flash of a file's aperture, a draw, an arc).
Extent ExtentOf(const rs274x::Operation& operation, rs274x::OpCode op, float width) {
  if (op == rs274x::OpCode::kFlash) {
    const double reach = ReachOf(*operation.aperture, operation.aperture_matrix);
    return {operation.target, operation.target, reach};
  }
  const double half = static_cast<double>(width) / 2.0;
  if (operation.interpolation != rs274x::Interpolation::kLinear) {
    // An arc may end a little off its start's circle; its round end reaches that far out.
    const rs274x::Point centre = operation.centre;
    const double radius =
        std::max(std::hypot(operation.start.x - centre.x, operation.start.y - centre.y),
                 std::hypot(operation.target.x - centre.x, operation.target.y - centre.y));
    return {centre, centre, radius + half};
  }
  const double reach = IsShapedStroke(operation)
                           ? std::max(half, ReachOf(*operation.aperture, operation.aperture_matrix))
                           : half;
  return {operation.start, operation.target, reach};
}

image::Box BoxOf(const rs274x::Contour& contour) {
  image::Box box = image::BoxAbout(contour.start, 0.0);
  for (const rs274x::Segment& segment : contour.segments) {
    box = image::Around(box, image::BoxAbout(segment.end, 0.0));
    if (segment.interpolation != rs274x::Interpolation::kLinear) {
      const double radius =
          std::hypot(segment.end.x - segment.centre.x, segment.end.y - segment.centre.y);
      box = image::Around(box, image::BoxAbout(segment.centre, radius));
    }
  }
  return box;
}

}  // namespace

void ClearObjectSurvey::Meet(std::size_t place) {
  if (met_clear_) return;
  met_clear_ = true;
  first_clear_place_ = place;
}

bool ClearObjectSurvey::OperationTaken(std::size_t place, const rs274x::Operation& operation,
                                       rs274x::OpCode op, float width,
                                       std::vector<image::Path>& /*replacement*/) {
  if (operation.polarity != rs274x::Polarity::kClear) return true;
  Meet(place);
  clear_objects_.Add(place, OutlineOf(operation, op, static_cast<double>(width)), operation.line);
  return true;
}

bool ClearObjectSurvey::RegionTaken(std::size_t place, const rs274x::Contour& contour,
                                    rs274x::Polarity polarity,
                                    std::vector<image::Path>& /*replacement*/) {
  if (polarity != rs274x::Polarity::kClear) return true;
  Meet(place);
  clear_objects_.Add(place, image::ContourOutline(contour), contour.line);
  return true;
}

image::ClearObjects ClearObjectSurvey::TakeClearObjects() {
  clear_objects_.Index();
  return std::move(clear_objects_);
}

bool ClearPolarityImage::Take(std::size_t place, const image::Shape& outline, bool clear, int line,
                              std::vector<image::Path>& replacement) {
  if (clear) return true;
  const image::Shape cuts = clear_objects_.LaterCutsOf(place, outline, line);
  if (cuts.empty()) return false;
  replacement = image::HoleFreePieces(outline, cuts);
  // Clear objects near it that leave all of it are no cut: it is written as usual.
  double left = 0.0;
  for (const image::Path& piece : replacement) left += ClipperLib::Area(piece);
  double whole = 0.0;
  for (const image::Path& path : outline) whole += ClipperLib::Area(path);
  return left < whole * (1.0 - 1e-9);
}

bool ClearPolarityImage::OperationTaken(std::size_t place, const rs274x::Operation& operation,
                                        rs274x::OpCode op, float width,
                                        std::vector<image::Path>& replacement) {
  const bool clear = operation.polarity == rs274x::Polarity::kClear;
  if (!clear) {
    // A flash of the aperture table draws no outline: it is never cut.
    if (op == rs274x::OpCode::kFlash && operation.aperture == nullptr) return false;
    const Extent extent = ExtentOf(operation, op, width);
    if (!clear_objects_.AnyLaterNear(place, extent.Box(), extent.start, extent.end, extent.reach)) {
      return false;
    }
  }
  return Take(place, clear ? image::Shape{} : OutlineOf(operation, op, static_cast<double>(width)),
              clear, operation.line, replacement);
}

bool ClearPolarityImage::RegionTaken(std::size_t place, const rs274x::Contour& contour,
                                     rs274x::Polarity polarity,
                                     std::vector<image::Path>& replacement) {
  const bool clear = polarity == rs274x::Polarity::kClear;
  if (!clear && !clear_objects_.AnyLaterWithin(place, BoxOf(contour))) return false;
  return Take(place, clear ? image::Shape{} : image::ContourOutline(contour), clear, contour.line,
              replacement);
}

}  // namespace vortaniq
