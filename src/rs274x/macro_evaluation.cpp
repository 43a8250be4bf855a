#include "rs274x/macro_evaluation.h"

#include <cmath>
#include <numbers>
#include <string>

#include "rs274x/coordinate_conversion.h"
#include "rs274x/curves.h"
#include "rs274x/gerber_limit_error.h"
#include "rs274x/limits.h"
#include "rs274x/rotation.h"
#include "rs274x/shape_builder.h"
#include "rs274x/warner.h"

namespace vortaniq::rs274x {
namespace {

// The primitive codes.
constexpr int kCircle = 1;
constexpr int kOldVectorLine = 2;
constexpr int kEndOfMacro = 3;  // an end mark of older files, without effect
constexpr int kOutline = 4;
constexpr int kPolygon = 5;
constexpr int kMoire = 6;
constexpr int kThermal = 7;
constexpr int kVectorLine = 20;
constexpr int kCentreLine = 21;
constexpr int kLowerLeftLine = 22;

class PrimitiveBuilder {
 public:
  PrimitiveBuilder(const MacroUse& use, std::vector<ShapePrimitive>& pieces)
      : use_(use), pieces_(pieces) {}

  void Build(int code, std::span<const double> v);

 private:
  double Length(double value) const { return LengthToMils(value, use_.units); }
  Point At(double x, double y) const { return {Length(x), Length(y)}; }
  void Warn(std::string_view message) const { use_.warner->Warn(use_.line, use_.text, message); }
  bool Needs(std::span<const double> v, std::size_t count, const char* name) const {
    if (v.size() >= count) return true;
    Warn(std::string("macro ") + name + " primitive with too few parameters; left out");
    return false;
  }
  // Adds a piece turned about the macro origin.
  void Add(ShapePrimitive piece, double rotation) {
    if (rotation != 0.0) MapPiece(piece, Rotation(rotation));
    pieces_.push_back(std::move(piece));
  }
  void Polygon(std::vector<Point> vertices, bool on, double rotation) {
    ShapePrimitive piece;
    piece.kind = ShapePrimitive::Kind::kPolygon;
    piece.exposure_on = on;
    piece.vertices = std::move(vertices);
    Add(std::move(piece), rotation);
  }
  static bool Exposure(double value) { return value != 0.0; }

  void VectorLine(std::span<const double> v);
  void Outline(std::span<const double> v);
  void Moire(std::span<const double> v);
  void Thermal(std::span<const double> v);

  const MacroUse& use_;
  std::vector<ShapePrimitive>& pieces_;
};

void PrimitiveBuilder::Build(int code, std::span<const double> v) {
  for (const double value : v) {
    if (!std::isfinite(value)) {
      Warn(
          "macro primitive with a parameter that is not a number (a division by zero?); left "
          "out");
      return;
    }
  }
  switch (code) {
    case kCircle:
      if (!Needs(v, 4, "circle")) return;
      Add(CirclePiece(At(v[2], v[3]), Length(std::abs(v[1])), Exposure(v[0])),
          v.size() > 4 ? v[4] : 0.0);
      return;
    case kOldVectorLine:
    case kVectorLine:
      VectorLine(v);
      return;
    case kCentreLine:
    case kLowerLeftLine: {
      if (!Needs(v, 5, "line")) return;
      const double width = Length(std::abs(v[1]));
      const double height = Length(std::abs(v[2]));
      Point centre = At(v[3], v[4]);
      if (code == kLowerLeftLine) centre = centre + Point{width / 2.0, height / 2.0};
      Add(RectanglePiece(centre, width, height, Exposure(v[0])), v.size() > 5 ? v[5] : 0.0);
      return;
    }
    case kOutline:
      Outline(v);
      return;
    case kPolygon: {
      if (!Needs(v, 5, "polygon")) return;
      const double vertices = std::round(v[1]);
      if (vertices < 3 || vertices > kMaxPolygonVertices) {
        Warn("macro polygon primitive with " + std::to_string(v[1]) + " vertices; left out");
        return;
      }
      const Point centre = At(v[2], v[3]);
      Add(RegularPolygonPiece(centre, Length(std::abs(v[4])), static_cast<int>(vertices), 0.0,
                              Exposure(v[0])),
          v.size() > 5 ? v[5] : 0.0);
      return;
    }
    case kMoire:
      Moire(v);
      return;
    case kThermal:
      Thermal(v);
      return;
    case kEndOfMacro:
      return;
    default:
      Warn("unknown macro primitive code " + std::to_string(code) + "; left out");
      return;
  }
}

void PrimitiveBuilder::VectorLine(std::span<const double> v) {
  if (!Needs(v, 6, "vector line")) return;
  const double half_width = Length(std::abs(v[1])) / 2.0;
  const Point start = At(v[2], v[3]);
  const Point end = At(v[4], v[5]);
  const double length = std::hypot(end.x - start.x, end.y - start.y);
  if (length == 0.0 || half_width == 0.0) return;  // no area
  const Point across{-(end.y - start.y) / length * half_width,
                     (end.x - start.x) / length * half_width};
  Polygon({start - across, end - across, end + across, start + across}, Exposure(v[0]),
          v.size() > 6 ? v[6] : 0.0);
}

void PrimitiveBuilder::Outline(std::span<const double> v) {
  if (!Needs(v, 2, "outline")) return;
  const double count = std::round(v[1]);
  if (count > static_cast<double>(kMaxOutlineVertices)) {
    throw GerberLimitError(use_.line, "outline primitive of more than " +
                                          std::to_string(kMaxOutlineVertices) + " vertices");
  }
  if (count < 1) {
    Warn("macro outline primitive without vertices; left out");
    return;
  }
  const auto n = static_cast<std::size_t>(count);
  if (!Needs(v, 2 + 2 * (n + 1), "outline")) return;
  std::vector<Point> vertices;
  vertices.reserve(n + 1);
  for (std::size_t k = 0; k <= n; ++k) vertices.push_back(At(v[2 + 2 * k], v[3 + 2 * k]));
  // The last point repeats the first in a well-formed outline; the polygon closes itself.
  if (vertices.size() > 1 && vertices.back() == vertices.front()) vertices.pop_back();
  const std::size_t rotation_index = 2 + 2 * (n + 1);
  Polygon(std::move(vertices), Exposure(v[0]), v.size() > rotation_index ? v[rotation_index] : 0.0);
}

void PrimitiveBuilder::Moire(std::span<const double> v) {
  if (!Needs(v, 8, "moire")) return;
  const Point centre = At(v[0], v[1]);
  double outer = Length(std::abs(v[2]));
  const double thickness = Length(std::abs(v[3]));
  const double gap = Length(std::abs(v[4]));
  const double rings = std::round(v[5]);
  const double cross_thickness = Length(std::abs(v[6]));
  const double cross_length = Length(std::abs(v[7]));
  const double rotation = v.size() > 8 ? v[8] : 0.0;
  if (rings > kMaxMoireRings) Warn("moire primitive with more rings than can be drawn");
  for (int ring = 0; ring < rings && ring < kMaxMoireRings && outer > 0.0; ++ring) {
    Add(CirclePiece(centre, outer, true), rotation);
    const double inner = outer - 2.0 * thickness;
    if (inner > 0.0) Add(CirclePiece(centre, inner, false), rotation);
    if (thickness + gap <= 0.0) break;
    outer = inner - 2.0 * gap;
  }
  if (cross_thickness > 0.0 && cross_length > 0.0) {
    Add(RectanglePiece(centre, cross_length, cross_thickness, true), rotation);
    Add(RectanglePiece(centre, cross_thickness, cross_length, true), rotation);
  }
}

// Four pieces of a ring, between the two bars of the gap along the axes through the centre.
void PrimitiveBuilder::Thermal(std::span<const double> v) {
  if (!Needs(v, 5, "thermal")) return;
  const Point centre = At(v[0], v[1]);
  const double outer = Length(std::abs(v[2])) / 2.0;
  const double inner = Length(std::abs(v[3])) / 2.0;
  const double half_gap = Length(std::abs(v[4])) / 2.0;
  const double rotation = v.size() > 5 ? v[5] : 0.0;
  if (inner >= outer) {
    Warn("thermal primitive whose inner diameter is not below its outer; left out");
    return;
  }
  // The gap's bars leave nothing of the ring when their corner lies outside the outer circle.
  if (2.0 * half_gap * half_gap >= outer * outer) return;
  const double outer_x = std::sqrt(outer * outer - half_gap * half_gap);
  const double inner_x = half_gap < inner ? std::sqrt(inner * inner - half_gap * half_gap) : 0.0;
  for (int quadrant = 0; quadrant < 4; ++quadrant) {
    // Quadrant 0 is the first; the others are it turned by multiples of 90 degrees.
    const Matrix2 turn = Rotation(90.0 * quadrant);
    std::vector<Point> vertices;
    vertices.push_back({outer_x, half_gap});
    AppendArcPoints(vertices, {outer_x, half_gap}, {half_gap, outer_x}, {}, false, false,
                    use_.tolerance);
    if (half_gap < inner) {
      vertices.push_back({half_gap, inner_x});
      AppendArcPoints(vertices, {half_gap, inner_x}, {inner_x, half_gap}, {}, true, false,
                      use_.tolerance);
    } else {
      vertices.push_back({half_gap, half_gap});
    }
    for (Point& vertex : vertices) vertex = centre + turn.Apply(vertex);
    Polygon(std::move(vertices), true, rotation);
  }
}

}  // namespace

void EvaluateMacro(const ApertureMacro& macro, std::span<const double> parameters,
                   const MacroUse& use, std::vector<ShapePrimitive>& pieces) {
  std::vector<double> variables(parameters.size() + 1, 0.0);
  for (std::size_t k = 0; k < parameters.size(); ++k) variables[k + 1] = parameters[k];
  std::vector<double> stack;
  std::vector<double> values;
  PrimitiveBuilder builder(use, pieces);
  for (const ApertureMacro::Statement& statement : macro.statements()) {
    values.clear();
    for (std::uint32_t k = 0; k < statement.parameter_count; ++k) {
      const auto ops = macro.Parameter(statement.first_parameter + k);
      *use.evaluated += ops.size();
      if (*use.evaluated > kMaxMacroEvaluation) {
        throw GerberLimitError(use.line, "aperture macros that take more than " +
                                             std::to_string(kMaxMacroEvaluation) +
                                             " steps to evaluate");
      }
      values.push_back(EvaluateExpression(ops, variables, stack));
    }
    if (statement.assignment) {
      const auto index = static_cast<std::size_t>(statement.code);
      if (variables.size() <= index) variables.resize(index + 1, 0.0);
      variables[index] = values.front();
    } else {
      builder.Build(statement.code, values);
    }
  }
}

}  // namespace vortaniq::rs274x
