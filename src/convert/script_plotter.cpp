#include "convert/script_plotter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "convert/cut_out_flash.h"
#include "convert/polygon_text.h"
#include "convert/swept_area.h"
#include "gerber/script_frame.h"
#include "gerber/write_draw.h"
#include "gerber/write_flash.h"
#include "image/clipping_budget.h"
#include "image/object_outlines.h"
#include "rs274x/aperture_transform.h"
#include "rs274x/gerber_limit_error.h"
#include "text/free_form.h"
#include "text/text_value.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

using rs274x::Interpolation;
using rs274x::OpCode;
using rs274x::Point;
using rs274x::Polarity;

float Single(double value) { return ToSingle(value); }

// The angle an arc that is not a full circle sweeps, in degrees: positive counter-clockwise, as
// EAGLE's wire curve.
double SweepDegrees(Point start, Point end, Point centre, bool clockwise) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  const double from = std::atan2(start.y - centre.y, start.x - centre.x);
  const double to = std::atan2(end.y - centre.y, end.x - centre.x);
  double sweep = clockwise ? from - to : to - from;
  while (sweep <= 0.0) sweep += kTurn;
  while (sweep > kTurn) sweep -= kTurn;
  const double degrees = sweep * 180.0 / std::numbers::pi;
  return clockwise ? -degrees : degrees;
}

// " +90 " or " -45.5 ": the curve of the segment to the point written next.
void WriteCurve(WriteItems& out, double degrees) {
  const std::string magnitude = FreeForm(Single(std::fabs(degrees)));
  out.Text(degrees < 0.0 ? " -" : " +").Text(std::string_view(magnitude).substr(1));
}

// What an arc from `from` writes before its end point: its curve; a full circle is drawn as two
// halves, the first to the point opposite `from` on a line of its own.
void WriteArcCurve(WriteItems& out, Point from, Point to, Point centre, bool clockwise,
                   bool full_circle) {
  if (!full_circle) {
    WriteCurve(out, SweepDegrees(from, to, centre, clockwise));
    return;
  }
  const Point opposite{2.0 * centre.x - from.x, 2.0 * centre.y - from.y};
  WriteCurve(out, clockwise ? -180.0 : 180.0);
  out.Picture(PointPicture(), {Single(opposite.x), Single(opposite.y)}).EndLine();
  WriteCurve(out, clockwise ? -180.0 : 180.0);
}

// True when the script writes both points alike, as a draw that ends where the pen stands. The
// reader gives no point beyond 10^7 mils, well within a single, so the plain conversion does.
bool SameInScript(Point a, Point b) {
  return static_cast<float>(a.x) == static_cast<float>(b.x) &&
         static_cast<float>(a.y) == static_cast<float>(b.y);
}

bool IsArc(const rs274x::Operation& operation) {
  return operation.interpolation != Interpolation::kLinear;
}

// Runs a step that clips outlines: a file whose outlines cross one another too often is not
// converted, and the error names the line of the object.
template <typename Step>
auto ClippingAt(int line, Step&& step) {
  try {
    return step();
  } catch (const image::ClippingLimitError& error) {
    throw rs274x::GerberLimitError(line, error.what());
  }
}

// An arc about its own start back to it ("X1Y1I0J0D01*" under G75): a circle of no radius, which
// paints what a draw of zero length paints, the aperture at that point.
bool IsArcOfNoRadius(const rs274x::Operation& operation) {
  return IsArc(operation) && SameInScript(operation.start, operation.target) &&
         SameInScript(operation.start, operation.centre);
}

}  // namespace

ScriptPlotter::ScriptPlotter(ProgramState& state, Platform& platform,
                             const ConversionOptions& options, WarningHandler warn)
    : state_(state), platform_(platform), options_(options), warn_(std::move(warn)) {}

void ScriptPlotter::Warn(int line, std::string_view text, std::string_view message) {
  ++counts_.warnings;
  warn_(line, text, message);
}

void ScriptPlotter::CheckScriptAgainstNewBound(int line) {
  script_bound_ = *gerber_bytes_read_ * kScriptBytesPerGerberByte + kScriptAllowance;
  if (Script().BytesWritten() > script_bound_) {
    throw rs274x::GerberLimitError(line, "the script would grow beyond " +
                                             std::to_string(kScriptBytesPerGerberByte) +
                                             " times the Gerber file");
  }
}

void ScriptPlotter::OnWarning(int line, std::string_view line_text, std::string_view message) {
  Warn(line, line_text, message);
}

// A lone "D02*" ends the wire command with ";", as in the dialogue; "D02M02*" ends the data
// without one.
void ScriptPlotter::FlushPendingMove() {
  if (!pending_move_) return;
  pending_move_ = false;
  EndCommand(state_, Script());
}

void ScriptPlotter::OnEnd(rs274x::EndReason reason, int line) {
  if (reason != rs274x::EndReason::kEndOfInput) saw_gerber_ = true;
  if (pending_move_ && pending_move_line_ == line) pending_move_ = false;
  FlushPendingMove();
  if (router_ != nullptr) {
    replacement_.clear();
    ClippingAt(line, [&] { router_->Finish(replacement_); });
    WriteReplacement(state_.WireLayer);
  }
}

void ScriptPlotter::OnImagePolarity(bool negative, int /*line*/) {
  saw_gerber_ = true;
  negative_image_ = negative;
}

void ScriptPlotter::OnApertureDefined(const rs274x::ApertureShape& /*shape*/) {
  saw_gerber_ = true;
}

void ScriptPlotter::OnApertureSelect(int dcode, bool /*via_g54*/, int line) {
  saw_gerber_ = true;
  FlushPendingMove();
  if (aperture_of_ && aperture_of_(dcode) != nullptr) {
    state_.BlForm = 0;
    EndCommand(state_, Script());
    return;
  }
  if (dcode < 0 || dcode > ApertureTable::kLastEntry) {
    Warn(line, "D" + std::to_string(dcode),
         "aperture not defined by the file and beyond the aperture table");
    state_.FahrBlende = 0;
    state_.BlForm = 0;
    EndCommand(state_, Script());
    return;
  }
  const auto n = static_cast<std::int16_t>(dcode);
  SelectAperture(state_, n);
  WriteSelection(state_, Script(), n);
}

float ScriptPlotter::WidthOf(const rs274x::Operation& operation) const {
  if (const rs274x::ApertureShape* shape = operation.aperture) {
    const double width = shape->kind == rs274x::ApertureTemplate::kCircle
                             ? shape->size_x
                             : std::min(shape->size_x, shape->size_y);
    return Single(width);
  }
  return TableApertureWidth(state_, state_.FahrBlende);
}

void ScriptPlotter::UsePolarity(Polarity polarity) {
  if (polarity == polarity_) return;
  polarity_ = polarity;
  const bool clear = polarity == Polarity::kClear && options_.clear_layer != 0;
  state_.WireLayer = clear ? options_.clear_layer : options_.wire_layer;
  state_.FlashLayer = clear ? options_.clear_layer : options_.flash_layer;
}

void ScriptPlotter::OnOperation(const rs274x::Operation& operation) {
  const bool lone = !operation.has_x && !operation.has_y && operation.op_in_block;
  if (lone && operation.op == OpCode::kMove) {
    FlushPendingMove();
    pending_move_ = true;
    pending_move_line_ = operation.line;
    return;
  }
  FlushPendingMove();
  // A lone "D01*" draws nothing, as in the dialogue; a lone "D03*" flashes at the current point.
  if (lone && operation.op == OpCode::kDraw) return;
  // As in the dialogue, a block without a D code repeats the code of the last block with
  // coordinates that gave one; a lone D code does not change it.
  if (operation.op_in_block && !lone) last_coordinate_op_ = operation.op;
  const OpCode op =
      !operation.op_in_block && last_coordinate_op_ ? *last_coordinate_op_ : operation.op;
  Plot(operation, op);
}

void ScriptPlotter::Plot(const rs274x::Operation& operation, OpCode op) {
  CheckScriptSize(operation.line);
  UsePolarity(operation.polarity);
  if (router_ != nullptr && TakenByRouter(operation, op)) return;
  if (LeavesOut(operation.polarity)) {
    LeaveOut(operation, op);
    return;
  }
  if (op == OpCode::kFlash) {
    Flash(operation);
    return;
  }
  if (op == OpCode::kDraw && operation.aperture != nullptr &&
      operation.aperture->kind != rs274x::ApertureTemplate::kCircle &&
      PaintsShapedStroke(operation)) {
    return;
  }
  if (op == OpCode::kDraw && !WireIsOpen(state_)) {
    StartWireAt(state_, platform_, Single(operation.start.x), Single(operation.start.y),
                WidthOf(operation));
  }
  if (IsArc(operation) && op == OpCode::kDraw && !IsArcOfNoRadius(operation)) {
    Arc(operation);
    return;
  }
  WritePenStep(operation, static_cast<std::int16_t>(op), operation.target);
}

void ScriptPlotter::LeaveOut(const rs274x::Operation& operation, OpCode op) {
  if (op == OpCode::kMove) return;
  if (router_from_clear_ != nullptr) {
    router_ = std::exchange(router_from_clear_, nullptr);
    if (TakenByRouter(operation, op)) return;
  }
  ++counts_.clear_objects_left_out;
}

bool ScriptPlotter::TakenByRouter(const rs274x::Operation& operation, OpCode op) {
  if (op != OpCode::kMove && Routed(operation, op)) return true;
  if (wire_interrupted_) {
    // An object the router took lies between this one and the wire in progress: a draw does
    // not continue that wire (a move or flash ends it anyway).
    wire_interrupted_ = false;
    if (op == OpCode::kDraw && WireIsOpen(state_)) EndCommand(state_, Script());
  }
  return false;
}

bool ScriptPlotter::Routed(const rs274x::Operation& operation, OpCode op) {
  replacement_.clear();
  if (!ClippingAt(operation.line, [&] {
        return router_->TakesOperation(ObjectsSoFar(), operation, op, WidthOf(operation),
                                       replacement_);
      })) {
    return false;
  }
  const bool flash = op == OpCode::kFlash;
  if (operation.polarity == Polarity::kClear) {
    ++counts_.clear_objects_left_out;
  } else {
    ++(flash ? counts_.flashes : IsArc(operation) ? counts_.arcs : counts_.wires);
  }
  WriteReplacement(flash ? state_.FlashLayer : state_.WireLayer);
  return true;
}

bool ScriptPlotter::RoutedRegion(const rs274x::Contour& contour, Polarity polarity) {
  replacement_.clear();
  if (!ClippingAt(contour.line, [&] {
        return router_->TakesRegion(ObjectsSoFar(), contour, polarity, replacement_);
      })) {
    return false;
  }
  ++(polarity == Polarity::kClear ? counts_.clear_objects_left_out : counts_.regions);
  WriteReplacement(state_.WireLayer);
  return true;
}

void ScriptPlotter::WriteReplacement(std::int16_t layer) {
  wire_interrupted_ = true;
  if (replacement_.empty()) return;
  WritePolygonSettings();
  OutputChannel& script = Script();
  EndCommand(state_, script);
  WriteLayerChange(script, "CH LAYER ", layer);
  WriteItems out(script);
  WriteFilledPolygons(out, replacement_);
}

// A draw with an aperture of the file that is no circle: of zero length it is the aperture's
// flash; a straight one paints the area the aperture sweeps. False when it is drawn as a wire.
bool ScriptPlotter::PaintsShapedStroke(const rs274x::Operation& operation) {
  if (IsArc(operation) && !IsArcOfNoRadius(operation)) {
    WarnOfArcStroke(operation);
    return false;
  }
  if (SameInScript(operation.start, operation.target)) {
    Flash(operation);
    return true;
  }
  return PaintsSweptArea(operation);
}

void ScriptPlotter::WarnOfArcStroke(const rs274x::Operation& operation) {
  if (arc_stroke_warned_) return;
  arc_stroke_warned_ = true;
  Warn(operation.line, operation.text,
       "an arc drawn with an aperture that is no circle, which Gerber does not allow: drawn as "
       "a round wire");
}

bool ScriptPlotter::PaintsSweptArea(const rs274x::Operation& operation) {
  const SweptArea area = SweptAreaOf(*operation.aperture, operation.aperture_matrix,
                                     operation.start, operation.target);
  if (area.form == SweptArea::Form::kRoundWire) return false;
  ++counts_.wires;
  OutputChannel& script = Script();
  if (WireIsOpen(state_)) EndCommand(state_, script);
  WriteLayerChange(script, "CH LAYER ", state_.WireLayer);
  if (area.form == SweptArea::Form::kRectangle) {
    WriteItems(script)
        .Picture(RectanglePicture(),
                 {Single(area.low.x), Single(area.low.y), Single(area.high.x), Single(area.high.y)})
        .EndLine();
  } else {
    WriteFilledPolygon(area.outline, 0.0F, 0.0F);
  }
  return true;
}

// A move or draw through the dialogue's draw writer.
void ScriptPlotter::WritePenStep(const rs274x::Operation& operation, std::int16_t op,
                                 rs274x::Point point) {
  const float x = Single(point.x);
  const float y = Single(point.y);
  const bool draw = op == static_cast<std::int16_t>(OpCode::kDraw);
  if (draw && EndsWherePenStands(state_, x, y)) {
    // A draw of zero length. With an aperture of the file it paints the aperture there, as its
    // flash; with one of the table the dialogue keeps its block as a label, as it keeps its line.
    if (operation.aperture != nullptr) {
      Flash(operation);
      return;
    }
    state_.CurrentLine.assign(operation.text);
    if (!operation.text.empty()) state_.CurrentLine.push_back('*');
  }
  if (draw) ++counts_.wires;
  if (operation.aperture != nullptr) {
    WriteDrawOfWidth(state_, platform_, op, 0, 0, x, y, WidthOf(operation));
  } else {
    WriteDraw(state_, platform_, op, state_.FahrBlende, state_.BlForm, x, y);
  }
}

// An arc continues the wire command as a draw does, with its curve before the end point; a full
// circle is drawn as two halves.
void ScriptPlotter::Arc(const rs274x::Operation& operation) {
  ++counts_.arcs;
  const bool clockwise = operation.interpolation == Interpolation::kClockwise;
  const Point start = operation.start;
  const Point centre = operation.centre;
  OutputChannel& script = Script();
  WriteItems out(script);
  WriteArcCurve(out, start, operation.target, centre, clockwise, operation.full_circle);
  const Point end = operation.full_circle ? start : operation.target;
  out.Picture(PointPicture(), {Single(end.x), Single(end.y)}).EndLine();
  state_.LastX = Single(operation.target.x);
  state_.LastY = Single(operation.target.y);
}

void ScriptPlotter::Flash(const rs274x::Operation& operation) {
  ++counts_.flashes;
  const float x = Single(operation.target.x);
  const float y = Single(operation.target.y);
  if (operation.aperture != nullptr) {
    BeginFlash(state_, Script());
    FlashFileAperture(operation, x, y);
    return;
  }
  const std::int16_t ap = state_.FahrBlende;
  const std::int16_t shape =
      ToInteger(static_cast<double>(state_.DCode.At(ap, ApertureTable::kShapeField)));
  if (shape < kDraw || shape > kThermal) {
    // The dialogue would ask about the unknown shape, and draw nothing.
    BeginFlash(state_, Script());
    Warn(operation.line, operation.text,
         "D" + std::to_string(ap) + " is in neither the file nor the aperture table: not flashed");
    return;
  }
  WriteDraw(state_, platform_, static_cast<std::int16_t>(OpCode::kFlash), ap, state_.BlForm, x, y);
}

void ScriptPlotter::WritePolygonSettings() {
  if (polygon_settings_written_) return;
  polygon_settings_written_ = true;
  // A polygon on a signal layer is a copper pour: solid, kept where it is not connected to a
  // signal, without thermals or distance to other copper, so that it covers what the Gerber
  // region covers.
  WriteItems out(Script());
  out.Text(";").EndLine();
  out.Text("CHANGE POUR SOLID;").EndLine();
  out.Text("CHANGE ORPHANS ON;").EndLine();
  out.Text("CHANGE THERMALS OFF;").EndLine();
  out.Text("CHANGE ISOLATE 0;").EndLine();
}

void ScriptPlotter::FlashFileAperture(const rs274x::Operation& operation, float x, float y) {
  const rs274x::ApertureShape& defined = *operation.aperture;
  OutputChannel& script = Script();
  const bool plain = operation.aperture_matrix.IsIdentity();
  if (plain && defined.hole_x == 0.0 && defined.kind == rs274x::ApertureTemplate::kCircle) {
    const float radius = Single(defined.size_x / 2.0);
    WriteItems(script).Picture(CirclePicture(), {x, y, x + radius, y}).EndLine();
    return;
  }
  if (plain && defined.hole_x > 0.0 && defined.hole_y == 0.0 &&
      defined.kind == rs274x::ApertureTemplate::kCircle && defined.hole_x < defined.size_x) {
    // A ring: EAGLE draws a circle of a width as a ring of that width about its radius.
    const float width = Single((defined.size_x - defined.hole_x) / 2.0);
    const float radius = Single((defined.size_x + defined.hole_x) / 4.0);
    WriteItems(script).Picture(RingPicture(), {width, x, y, x + radius, y}).EndLine();
    return;
  }
  if (plain && defined.hole_x == 0.0 && defined.kind == rs274x::ApertureTemplate::kRectangle) {
    const float hx = Single(defined.size_x / 2.0);
    const float hy = Single(defined.size_y / 2.0);
    WriteItems(script).Picture(RectanglePicture(), {x - hx, y - hy, x + hx, y + hy}).EndLine();
    return;
  }
  // A flash of the aperture as defined uses its shape as it stands; only a flash under a
  // transform (%LM, %LR, %LS) gets a transformed copy.
  std::optional<rs274x::ApertureShape> transformed;
  if (!plain) transformed = rs274x::TransformedAperture(defined, operation.aperture_matrix);
  const rs274x::ApertureShape& shape = plain ? defined : *transformed;
  if (image::HasCutOuts(shape)) {
    ClippingAt(operation.line, [&] {
      WriteCutOutFlash(script, shape, operation.target, [this] { WritePolygonSettings(); });
    });
    return;
  }
  for (const rs274x::ShapePrimitive& primitive : shape.primitives) {
    if (primitive.kind == rs274x::ShapePrimitive::Kind::kCircle) {
      const float cx = x + Single(primitive.centre.x);
      const float cy = y + Single(primitive.centre.y);
      const float radius = Single(primitive.diameter / 2.0);
      WriteItems(script).Picture(CirclePicture(), {cx, cy, cx + radius, cy}).EndLine();
      continue;
    }
    if (primitive.vertices.size() >= 3) WriteFilledPolygon(primitive.vertices, x, y);
  }
}

// A filled polygon of the vertices, each moved by (x, y), closed on its first vertex.
void ScriptPlotter::WriteFilledPolygon(const std::vector<Point>& vertices, float x, float y) {
  WritePolygonSettings();
  WriteItems out(Script());
  vortaniq::WriteFilledPolygon(out, vertices, x, y);
}

void ScriptPlotter::OnRegion(const rs274x::Contour& contour, Polarity polarity) {
  FlushPendingMove();
  UsePolarity(polarity);
  if (router_ != nullptr && RoutedRegion(contour, polarity)) return;
  if (router_from_clear_ != nullptr && LeavesOut(polarity)) {
    router_ = std::exchange(router_from_clear_, nullptr);
    if (RoutedRegion(contour, polarity)) return;
  }
  if (LeavesOut(polarity)) {
    ++counts_.clear_objects_left_out;
    return;
  }
  CheckScriptSize(contour.line);
  ++counts_.regions;
  WritePolygonSettings();
  OutputChannel& script = Script();
  EndCommand(state_, script);
  WriteItems out(script);
  WriteLayerChange(script, "CH LAYER ", state_.WireLayer);
  out.Picture(PolygonPicture(), {kPolygonWidth});
  out.Picture(PointPicture(), {Single(contour.start.x), Single(contour.start.y)});
  Point from = contour.start;
  for (const rs274x::Segment& segment : contour.segments) {
    out.EndLine();
    if (segment.interpolation != Interpolation::kLinear) {
      const bool clockwise = segment.interpolation == Interpolation::kClockwise;
      WriteArcCurve(out, from, segment.end, segment.centre, clockwise, segment.full_circle);
      out.Text(" ");
    }
    out.Picture(PointPicture(), {Single(segment.end.x), Single(segment.end.y)});
    from = segment.end;
  }
  out.Text(";").EndLine();
}

}  // namespace vortaniq
