#include "board/file_function.h"

#include <cstddef>
#include <vector>

#include "platform/ascii.h"

namespace vortaniq::board {
namespace {

constexpr std::string_view kAttribute = "TF.FileFunction,";

std::vector<std::string_view> Fields(std::string_view value) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t comma = value.find(',');
    fields.push_back(value.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    value.remove_prefix(comma + 1);
  }
}

// "L2": the copper layer's number in the stack, or 0.
int CopperNumber(std::string_view field) {
  if (field.size() < 2 || field.front() != 'L') return 0;
  int number = 0;
  for (const char c : field.substr(1)) {
    if (!IsDigit(c) || number > 1000) return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

std::optional<int> Sided(const std::vector<std::string_view>& fields, int top, int bottom) {
  if (fields.size() < 2) return std::nullopt;
  if (fields[1] == "Top") return top;
  if (fields[1] == "Bot") return bottom;
  return std::nullopt;
}

// A Gerber layer's EAGLE layer by its function, or nothing.
std::optional<int> LayerOf(const std::vector<std::string_view>& fields) {
  const std::string_view function = fields.front();
  if (function == "Soldermask") return Sided(fields, layer::kTopStop, layer::kBottomStop);
  if (function == "Legend") return Sided(fields, layer::kTopPlace, layer::kBottomPlace);
  if (function == "Paste") return Sided(fields, layer::kTopCream, layer::kBottomCream);
  if (function == "Glue") return Sided(fields, layer::kTopGlue, layer::kBottomGlue);
  if (function == "Profile") return layer::kDimension;
  if (function == "Depthrout" || function == "Vcut") return layer::kMilling;
  if (function == "Drillmap" || function == "FabricationDrawing" || function == "AssemblyDrawing" ||
      function == "ArrayDrawing" || function == "OtherDrawing" || function == "Vcutmap") {
    return layer::kDocument;
  }
  return std::nullopt;
}

bool IsDrillFunction(std::string_view function) {
  return function == "Plated" || function == "NonPlated";
}

}  // namespace

std::optional<Identity> IdentityByAttribute(std::string_view opening, bool excellon) {
  const std::size_t at = opening.find(kAttribute);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view value = opening.substr(at + kAttribute.size());
  value = value.substr(0, value.find_first_of("*%\r\n"));
  const std::vector<std::string_view> fields = Fields(value);
  const std::string_view function = fields.front();
  if (IsDrillFunction(function)) {
    const bool plated = function == "Plated";
    // "Plated,1,2,PTH,Rout": a file of routed slots rather than of holes.
    const bool routed = fields.size() > 4 && fields[4] == "Rout";
    if (excellon) return DrillFile(plated, How::kAttribute);
    const int drawn = routed ? layer::kMilling : plated ? layer::kDrills : layer::kHoles;
    return Identity{FileKind::kGerber, plated, drawn, 0, How::kAttribute};
  }
  if (excellon) return std::nullopt;
  if (function == "Copper" && fields.size() >= 3) {
    if (fields[2] == "Top") return Identity{.layer = layer::kTop, .how = How::kAttribute};
    if (fields[2] == "Bot") return Identity{.layer = layer::kBottom, .how = How::kAttribute};
    const int number = CopperNumber(fields[1]);
    if (fields[2] == "Inr" && number > 0) {
      return Identity{.inner_order = number, .how = How::kAttribute};
    }
    return std::nullopt;
  }
  if (const std::optional<int> eagle_layer = LayerOf(fields)) {
    return Identity{.layer = *eagle_layer, .how = How::kAttribute};
  }
  return std::nullopt;
}

}  // namespace vortaniq::board
