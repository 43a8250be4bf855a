#include "preview/drill_commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

#include "eagle/design_rules.h"
#include "preview/keywords.h"
#include "preview/layer_table.h"

namespace vortaniq::preview {
namespace {

constexpr int kDrillsLayer = 44;
constexpr int kHolesLayer = 45;

constexpr KeywordTable kViaShapes{std::array{
    Keyword<ViaShape>{"SQUARE", ViaShape::kSquare},
    Keyword<ViaShape>{"ROUND", ViaShape::kRound},
    Keyword<ViaShape>{"OCTAGON", ViaShape::kOctagon},
}};

// A via is never narrower than the editor's default design rules make it.
double ViaDiameter(double given, double drill) {
  return std::max(given, eagle::ViaDiameter(drill));
}

// "2-7": the layers a via spans, in either order.
bool ParseSpan(std::string_view word, int& from, int& to) {
  const std::size_t dash = word.find('-');
  if (dash == std::string_view::npos) return false;
  int first = 0;
  int last = 0;
  const char* end = word.data() + word.size();
  const auto [after_first, error_first] = std::from_chars(word.data(), word.data() + dash, first);
  const auto [after_last, error_last] = std::from_chars(word.data() + dash + 1, end, last);
  if (error_first != std::errc() || error_last != std::errc() ||
      after_first != word.data() + dash || after_last != end) {
    return false;
  }
  if (first < 1 || last < 1 || first > kLastLayer || last > kLastLayer) return false;
  from = std::min(first, last);
  to = std::max(first, last);
  return true;
}

void DrawViaShape(SvgCanvas& canvas, int layer, ViaShape shape, Point at, double diameter) {
  const double half = diameter / 2.0;
  switch (shape) {
    case ViaShape::kRound:
      canvas.Disc(layer, at, half);
      return;
    case ViaShape::kSquare:
      canvas.Rectangle(layer, {at.x - half, at.y - half}, {at.x + half, at.y + half});
      return;
    case ViaShape::kOctagon: {
      // Flats at the diameter, across and along the axes.
      const double corner = half / std::cos(std::numbers::pi / 8.0);
      auto vertex = [&](int k) {
        const double angle = std::numbers::pi / 8.0 + k * std::numbers::pi / 4.0;
        return Point{at.x + corner * std::cos(angle), at.y + corner * std::sin(angle)};
      };
      canvas.BeginArea(layer, 0.0, vertex(0));
      for (int k = 1; k < 8; ++k) canvas.AreaLine(vertex(k));
      canvas.EndArea();
      return;
    }
  }
}

}  // namespace

void HoleCommand::Take(const Token& token) {
  if (token.kind == TokenKind::kNumber) {
    editor_.set_drill(editor_.Mils(token.value));
    return;
  }
  if (token.kind != TokenKind::kPoint || !token.valid_point) return;
  editor_.canvas().Disc(kHolesLayer, editor_.PointOf(token), editor_.drill() / 2.0);
}

void ViaCommand::Start() {
  from_ = 1;
  to_ = 16;
}

void ViaCommand::Take(const Token& token) {
  switch (token.kind) {
    case TokenKind::kNumber:
      editor_.set_via_diameter(editor_.Mils(token.value));
      return;
    case TokenKind::kWord:
      if (const std::optional<ViaShape> shape = kViaShapes.Find(token.text)) {
        editor_.set_via_shape(*shape);
      } else {
        ParseSpan(token.text, from_, to_);
      }
      return;
    case TokenKind::kPoint: {
      if (!token.valid_point) return;
      const Point at = editor_.PointOf(token);
      const double diameter = ViaDiameter(editor_.via_diameter(), editor_.drill());
      SvgCanvas& canvas = editor_.canvas();
      for (const int layer : {from_, to_}) {
        if (layer == to_ && to_ == from_) break;
        if (editor_.layers().Exists(layer)) {
          DrawViaShape(canvas, layer, editor_.via_shape(), at, diameter);
        }
      }
      canvas.Disc(kDrillsLayer, at, editor_.drill() / 2.0);
      return;
    }
    default:
      return;
  }
}

}  // namespace vortaniq::preview
