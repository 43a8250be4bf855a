#include "rs274x/plotting.h"

#include <cmath>
#include <string>

#include "rs274x/arc_centre.h"
#include "rs274x/gerber_limit_error.h"
#include "rs274x/limits.h"
#include "rs274x/reader_state.h"

// D01, D02 and D03 beyond the usual linear operation of plotting.h: arcs, and the contours of
// regions.
namespace vortaniq::rs274x {
namespace {

// How far apart a contour's ends may be and still count as closed, mils.
constexpr double kClosureTolerance = 1e-6;

}  // namespace

void ThrowBeyond(int line, const char* what) {
  throw GerberLimitError(
      line, std::string(what) + " beyond 10^" + std::to_string(kMaxMilsPowerOfTen) + " mils");
}

void ThrowBeyond32Bits(int line) { throw GerberLimitError(line, "coordinate beyond 32 bits"); }

ReaderState::ResolvedArc ReaderState::ResolveArc(Point target, std::int64_t i, std::int64_t j,
                                                 int line, std::string_view text) {
  const Point offset{x_conversion_.ToMils(i), y_conversion_.ToMils(j)};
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
  if (radius(arc) > kMaxArcRadius) ThrowBeyond(line, "arc radius");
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

void ReaderState::PlotArcOrContour(OperationCode code, std::int64_t i, std::int64_t j,
                                   const Target& target, int line, std::string_view text) {
  const bool arc = interpolation_ != Interpolation::kLinear && code.op == OpCode::kDraw;
  const ResolvedArc resolved = arc ? ResolveArc(target.point, i, j, line, text) : ResolvedArc{};
  const Point board_target = image_.Apply(target.point);
  if (in_region_) {
    Segment segment;
    segment.end = board_target;
    if (arc) {
      segment.interpolation = BoardInterpolation();
      segment.centre = image_.Apply(resolved.centre);
      segment.full_circle = resolved.full_circle;
    }
    RegionStep(code.op, segment, line, text);
    MoveTo(target, board_target);
  } else {
    const Point board_centre = arc ? image_.Apply(resolved.centre) : Point{};
    Operate(code, target, board_target, board_centre, resolved.full_circle, line, text);
  }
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
