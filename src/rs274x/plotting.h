#pragma once

#include <cmath>
#include <cstdint>

#include "rs274x/limits.h"
#include "rs274x/reader_state.h"

// The plotting of the usual block, a line, move or flash in linear mode outside a region: inlined
// where blocks are read. Circular modes and regions go on in plotting.cpp.
namespace vortaniq::rs274x {

// The throws are kept out of the plotting of every block, which they would only slow.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowBeyond(int line, const char* what);
[[noreturn, gnu::noinline, gnu::cold]] void ThrowBeyond32Bits(int line);

inline void CheckPoint(Point p, int line, const char* what) {
  if (!(std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate)) {
    ThrowBeyond(line, what);
  }
}

// The coordinate integer a block moves to: its own (read within 32 bits), or added to the last
// one (G91).
inline std::int64_t RawTarget(std::int64_t last, std::int64_t given, bool incremental, int line) {
  if (!incremental) return given;
  const std::int64_t raw = last + given;
  if (std::abs(raw) > kMaxCoordinateInteger) ThrowBeyond32Bits(line);
  return raw;
}

[[gnu::always_inline]] inline ReaderState::Target ReaderState::TargetOf(const BlockFields& fields,
                                                                        int line) const {
  const bool incremental = format_.notation == Notation::kIncremental;
  Target target{raw_x_, raw_y_, file_point_};
  if (fields.has_x) {
    target.raw_x = RawTarget(raw_x_, fields.x, incremental, line);
    target.point.x = x_conversion_.ToMils(target.raw_x);
  }
  if (fields.has_y) {
    target.raw_y = RawTarget(raw_y_, fields.y, incremental, line);
    target.point.y = y_conversion_.ToMils(target.raw_y);
  }
  CheckPoint(target.point, line, "coordinate");
  return target;
}

// The interpolation mode on the board: a mirroring image transform turns clockwise into
// counter-clockwise.
inline Interpolation ReaderState::BoardInterpolation() const {
  if (!image_.reflects()) return interpolation_;
  switch (interpolation_) {
    case Interpolation::kClockwise:
      return Interpolation::kCounterClockwise;
    case Interpolation::kCounterClockwise:
      return Interpolation::kClockwise;
    default:
      return interpolation_;
  }
}

inline void ReaderState::MoveTo(const Target& target, Point board_target) {
  file_point_ = target.point;
  board_point_ = board_target;
  raw_x_ = target.raw_x;
  raw_y_ = target.raw_y;
}

[[gnu::always_inline]] inline void ReaderState::Operate(OperationCode code, const Target& target,
                                                        Point board_target, Point board_centre,
                                                        bool full_circle, int line,
                                                        std::string_view text) {
  if (operation_.dcode == 0 && code.op != OpCode::kMove) {
    WarnOnce(warned_no_aperture_, line, text, "draw or flash before any aperture is selected");
  }
  Operation& operation = operation_;
  operation.op = code.op;
  operation.op_in_block = code.op_in_block;
  operation.has_x = code.has_x;
  operation.has_y = code.has_y;
  operation.start = board_point_;
  operation.target = board_target;
  operation.interpolation = BoardInterpolation();
  operation.centre = board_centre;
  operation.full_circle = full_circle;
  operation.raw_x = target.raw_x;
  operation.raw_y = target.raw_y;
  operation.line = line;
  operation.text = text;
  // The current point moves before the sink is called, so that nothing is kept across the call.
  MoveTo(target, board_target);
  relay_.Operate(operation);
}

[[gnu::always_inline]] inline void ReaderState::Plot(OpCode op, bool op_in_block,
                                                     const BlockFields& fields, int line,
                                                     std::string_view text) {
  const Target target = TargetOf(fields, line);
  const OperationCode code{op, op_in_block, fields.has_x, fields.has_y};
  // Only the modes are tested: they seldom change, where draws and moves alternate.
  if (in_region_ || interpolation_ != Interpolation::kLinear) {
    PlotArcOrContour(code, fields.i, fields.j, target, line, text);
    return;
  }
  const Point board_target = image_.Apply(target.point);
  Operate(code, target, board_target, Point{}, false, line, text);
}

}  // namespace vortaniq::rs274x
