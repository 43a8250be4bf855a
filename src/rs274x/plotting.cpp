#include <cmath>
#include <string>

#include "rs274x/arc_centre.h"
#include "rs274x/gerber_limit_error.h"
#include "rs274x/limits.h"
#include "rs274x/reader_state.h"

// D01, D02 and D03: operations outside regions, contours inside them.
namespace vortaniq::rs274x {
namespace {

// How far apart a contour's ends may be and still count as closed, mils.
constexpr double kClosureTolerance = 1e-6;

Interpolation Reversed(Interpolation interpolation) {
  switch (interpolation) {
    case Interpolation::kClockwise:
      return Interpolation::kCounterClockwise;
    case Interpolation::kCounterClockwise:
      return Interpolation::kClockwise;
    default:
      return interpolation;
  }
}

// The throws are kept out of the plotting of every block, which they would only slow.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowBeyond(int line, const char* what) {
  throw GerberLimitError(line, std::string(what) + " beyond 10^7 mils");
}

[[noreturn, gnu::noinline, gnu::cold]] void ThrowBeyond32Bits(int line) {
  throw GerberLimitError(line, "coordinate beyond 32 bits");
}

inline void CheckPoint(Point p, int line, const char* what) {
  if (!(std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate)) {
    ThrowBeyond(line, what);
  }
}

// The coordinate integer a block moves to: its own, or added to the last one (G91).
inline std::int64_t RawTarget(std::int64_t last, std::int64_t given, bool incremental, int line) {
  const std::int64_t raw = incremental ? last + given : given;
  if (std::abs(raw) > kMaxCoordinateInteger) ThrowBeyond32Bits(line);
  return raw;
}

}  // namespace

ReaderState::ResolvedArc ReaderState::ResolveArc(Point target, const BlockFields& fields, int line,
                                                 std::string_view text) {
  const Point offset{x_conversion_.ToMils(fields.i), y_conversion_.ToMils(fields.j)};
  const bool clockwise = interpolation_ == Interpolation::kClockwise;
  ArcCentre arc = quadrant_ == QuadrantMode::kMulti
                      ? MultiQuadrantCentre(file_point_, target, offset)
                      : SingleQuadrantCentre(file_point_, target, offset, clockwise);
  const auto radius = [&](const ArcCentre& a) {
    return std::hypot(file_point_.x - a.centre.x, file_point_.y - a.centre.y);
  };
  // The radii may differ by the rounding of three points to the file's resolution.
  const double resolution =
      std::max(std::abs(x_conversion_.ToMils(1)), std::abs(y_conversion_.ToMils(1)));
  const auto poor = [&](const ArcCentre& a) {
    return !a.within_quadrant || a.radius_mismatch > std::max(3.0 * resolution, 0.01 * radius(a));
  };
  if (quadrant_ == QuadrantMode::kUnset) {
    WarnOnce(warned_quadrant_, line, text,
             "arc before any G74 or G75; read as single quadrant (G74) where that fits");
    const ArcCentre multi = MultiQuadrantCentre(file_point_, target, offset);
    if (poor(arc) && !poor(multi)) arc = multi;
  } else if (quadrant_ == QuadrantMode::kSingle && !arc.within_quadrant) {
    Warn(line, text,
         "single-quadrant arc that turns more than 90 degrees; the best centre is "
         "taken");
  }
  CheckPoint(arc.centre, line, "arc centre");
  if (radius(arc) > kMaxArcRadius) throw GerberLimitError(line, "arc radius beyond 10^7 mils");
  if (arc.within_quadrant && poor(arc)) {
    Warn(line, text,
         "arc whose end is not on its circle: the radii differ by " +
             std::to_string(arc.radius_mismatch) + " mils");
  }
  if (!image_.keeps_circles()) {
    WarnOnce(warned_elliptic_arc_, line, text,
             "arc under an image scale that differs along x and y: given as a circular arc "
             "about the moved centre, not as the ellipse it becomes");
  }
  return {arc.centre, arc.full_circle};
}

void ReaderState::Plot(int op, bool op_in_block, const BlockFields& fields, int line,
                       std::string_view text) {
  const bool incremental = format_.notation == Notation::kIncremental;
  Point target = file_point_;
  std::int64_t raw_x = raw_x_;
  std::int64_t raw_y = raw_y_;
  if (fields.has_x) {
    raw_x = RawTarget(raw_x_, fields.x, incremental, line);
    target.x = x_conversion_.ToMils(raw_x);
  }
  if (fields.has_y) {
    raw_y = RawTarget(raw_y_, fields.y, incremental, line);
    target.y = y_conversion_.ToMils(raw_y);
  }
  CheckPoint(target, line, "coordinate");
  const auto code = static_cast<OpCode>(op);
  const bool arc = interpolation_ != Interpolation::kLinear && code == OpCode::kDraw;
  const ResolvedArc resolved = arc ? ResolveArc(target, fields, line, text) : ResolvedArc{};
  const Point board_target = image_.Apply(target);
  const Interpolation interpolation = image_.reflects() ? Reversed(interpolation_) : interpolation_;

  if (in_region_) {
    Segment segment;
    segment.end = board_target;
    if (arc) {
      segment.interpolation = interpolation;
      segment.centre = image_.Apply(resolved.centre);
      segment.full_circle = resolved.full_circle;
    }
    RegionStep(code, segment, line, text);
  } else {
    if (operation_.dcode == 0 && code != OpCode::kMove) {
      WarnOnce(warned_no_aperture_, line, text, "draw or flash before any aperture is selected");
    }
    Operation& operation = operation_;
    operation.op = code;
    operation.op_in_block = op_in_block;
    operation.has_x = fields.has_x;
    operation.has_y = fields.has_y;
    operation.start = board_point_;
    operation.target = board_target;
    operation.interpolation = interpolation;
    operation.centre = arc ? image_.Apply(resolved.centre) : Point{};
    operation.full_circle = resolved.full_circle;
    operation.raw_x = raw_x;
    operation.raw_y = raw_y;
    operation.line = line;
    operation.text = text;
    relay_.Operate(operation);
  }
  file_point_ = target;
  board_point_ = board_target;
  raw_x_ = raw_x;
  raw_y_ = raw_y;
}

void ReaderState::RegionStep(OpCode op, const Segment& segment, int line, std::string_view text) {
  switch (op) {
    case OpCode::kFlash:
      Warn(line, text, "D03 inside a region; ignored");
      return;
    case OpCode::kMove:
      CloseContour(line);
      return;
    case OpCode::kDraw:
      break;
  }
  if (!contour_open_) {
    contour_open_ = true;
    contour_.start = board_point_;
    contour_.line = line;
    contour_.segments.clear();
  }
  if (contour_.segments.size() >= kMaxContourSegments) {
    throw GerberLimitError(
        line, "region contour of more than " + std::to_string(kMaxContourSegments) + " segments");
  }
  contour_.segments.push_back(segment);
}

void ReaderState::CloseContour(int line) {
  if (!contour_open_) return;
  contour_open_ = false;
  if (contour_.segments.empty()) return;
  const Point end = contour_.segments.back().end;
  if (std::abs(end.x - contour_.start.x) > kClosureTolerance ||
      std::abs(end.y - contour_.start.y) > kClosureTolerance) {
    Warn(line, "",
         "region contour not closed (from line " + std::to_string(contour_.line) +
             "); a line closes it");
    Segment closing;
    closing.end = contour_.start;
    contour_.segments.push_back(closing);
  }
  relay_.Region(contour_, operation_.polarity);
  contour_.segments.clear();
}

}  // namespace vortaniq::rs274x
