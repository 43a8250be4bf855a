#include "rs274x/aperture_table.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "rs274x/coordinate_conversion.h"
#include "rs274x/gerber_limit_error.h"
#include "rs274x/limits.h"
#include "rs274x/macro_evaluation.h"
#include "rs274x/number_text.h"
#include "rs274x/shape_builder.h"
#include "rs274x/warner.h"

namespace vortaniq::rs274x {
namespace {

// The "X"-separated parameters of an %AD (an "X" at the end is passed over).
bool ReadParameters(std::string_view text, std::vector<double>& parameters) {
  text = Trimmed(text);
  if (!text.empty() && (text.back() == 'X' || text.back() == 'x')) text.remove_suffix(1);
  while (true) {
    const std::size_t x = text.find_first_of("Xx");
    double value = 0.0;
    if (!ReadDecimal(text.substr(0, x), value)) return false;
    parameters.push_back(value);
    if (x == std::string_view::npos) return true;
    text.remove_prefix(x + 1);
  }
}

double Parameter(const ApertureShape& shape, std::size_t index) {
  return index < shape.parameters.size() ? shape.parameters[index] : 0.0;
}

}  // namespace

bool ApertureTable::StandardShape(ApertureShape& shape, int line, std::string_view word) {
  const std::size_t required = shape.kind == ApertureTemplate::kPolygon ? 2 : 1;
  if (shape.parameters.size() < required) {
    warner_.Warn(line, word, "aperture definition with too few parameters; left out");
    return false;
  }
  if (shape.kind != ApertureTemplate::kCircle && shape.parameters.size() == 1) {
    warner_.Warn(line, word, "aperture definition with one size; taken for both sides");
    shape.parameters.push_back(shape.parameters.front());
  }
  const Units units = shape.units;
  const auto length = [&](std::size_t index) {
    return LengthToMils(std::abs(Parameter(shape, index)), units);
  };
  std::size_t first_hole = 1;
  switch (shape.kind) {
    case ApertureTemplate::kCircle:
      shape.size_x = shape.size_y = length(0);
      shape.primitives.push_back(CirclePiece({}, shape.size_x, true));
      break;
    case ApertureTemplate::kRectangle:
    case ApertureTemplate::kObround:
      shape.size_x = length(0);
      shape.size_y = length(1);
      shape.primitives.push_back(
          shape.kind == ApertureTemplate::kRectangle
              ? RectanglePiece({}, shape.size_x, shape.size_y, true)
              : ObroundPiece({}, shape.size_x, shape.size_y, true, tolerance_));
      first_hole = 2;
      break;
    default: {  // kPolygon
      const double vertices = std::round(shape.parameters[1]);
      if (vertices < 3 || vertices > kMaxPolygonVertices) {
        warner_.Warn(line, word, "polygon aperture with a vertex count out of range; left out");
        return false;
      }
      shape.size_x = shape.size_y = length(0);
      shape.polygon_vertices = static_cast<int>(vertices);
      shape.polygon_rotation = Parameter(shape, 2);
      shape.primitives.push_back(RegularPolygonPiece({}, shape.size_x, shape.polygon_vertices,
                                                     shape.polygon_rotation, true));
      first_hole = 3;
      break;
    }
  }
  shape.hole_x = length(first_hole);
  shape.hole_y = length(first_hole + 1);
  if (shape.hole_y > 0.0) {
    shape.primitives.push_back(RectanglePiece({}, shape.hole_x, shape.hole_y, false));
  } else if (shape.hole_x > 0.0) {
    shape.primitives.push_back(CirclePiece({}, shape.hole_x, false));
  }
  return true;
}

const ApertureShape* ApertureTable::Define(std::string_view word, int line, Units units) {
  // "ADD" and the D code.
  std::string_view rest = word.substr(2);
  int dcode = 0;
  const char* digits = rest.empty() ? nullptr : rest.data() + 1;
  std::from_chars_result read{};
  if (rest.empty() || rest.front() != 'D' ||
      (read = std::from_chars(digits, rest.data() + rest.size(), dcode)).ec != std::errc() ||
      dcode < 0) {
    warner_.Warn(line, word, "unreadable aperture definition; left out");
    return nullptr;
  }
  rest.remove_prefix(static_cast<std::size_t>(read.ptr - rest.data()));
  const std::size_t comma = rest.find(',');
  std::string_view name = rest.substr(0, comma);
  name = Trimmed(name);
  ApertureShape shape;
  shape.dcode = dcode;
  shape.line = line;
  shape.units = units;
  if (comma != std::string_view::npos &&
      !ReadParameters(rest.substr(comma + 1), shape.parameters)) {
    warner_.Warn(line, word, "unreadable aperture parameters; left out");
    return nullptr;
  }
  bool defined = false;
  if (name == "C" || name == "R" || name == "O" || name == "P") {
    shape.kind = name == "C"   ? ApertureTemplate::kCircle
                 : name == "R" ? ApertureTemplate::kRectangle
                 : name == "O" ? ApertureTemplate::kObround
                               : ApertureTemplate::kPolygon;
    defined = StandardShape(shape, line, word);
  } else {
    const auto macro = macros_.find(name);
    if (macro == macros_.end()) {
      warner_.Warn(line, word,
                   "aperture template \"" + std::string(name) +
                       "\" is not defined; the aperture is left out");
      return nullptr;
    }
    shape.kind = ApertureTemplate::kMacro;
    shape.macro_name = name;
    const MacroUse use{units, tolerance_, line, word, &warner_, &macro_evaluation_};
    EvaluateMacro(macro->second, shape.parameters, use, shape.primitives);
    defined = true;
  }
  if (!defined) return nullptr;
  shape.reach = ReachOf(shape.primitives);
  for (const ShapePrimitive& piece : shape.primitives) vertices_ += 1 + piece.vertices.size();
  if (vertices_ > kMaxApertureVertices) {
    throw GerberLimitError(line, "apertures of more than " + std::to_string(kMaxApertureVertices) +
                                     " vertices in all");
  }
  const auto [place, inserted] = shapes_.try_emplace(dcode);
  if (!inserted) {
    warner_.Warn(line, word,
                 "D" + std::to_string(dcode) +
                     " is defined again; the new "
                     "definition replaces the earlier");
  } else if (shapes_.size() > kMaxApertures) {
    throw GerberLimitError(line, "more than " + std::to_string(kMaxApertures) + " apertures");
  }
  place->second = std::move(shape);
  return &place->second;
}

void ApertureTable::BeginMacro(std::string_view name, int line) {
  name = Trimmed(name);
  const auto found = macros_.find(name);
  if (found != macros_.end()) {
    warner_.Warn(line, name,
                 "aperture macro defined again; the new definition replaces the "
                 "earlier for the apertures defined after it");
    macros_.erase(found);
  } else if (macros_.size() >= kMaxMacros) {
    throw GerberLimitError(line, "more than " + std::to_string(kMaxMacros) + " macros");
  }
  open_macro_ = &macros_.try_emplace(std::string(name), std::string(name), line).first->second;
}

void ApertureTable::MacroStatement(std::string_view word, int line) {
  if (open_macro_ != nullptr) open_macro_->AddStatement(word, line, warner_, macro_operations_);
}

}  // namespace vortaniq::rs274x
