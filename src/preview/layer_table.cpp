#include "preview/layer_table.h"

#include <cstddef>

#include "eagle/eagle_layers.h"
#include "platform/dos_names.h"
#include "preview/keywords.h"

namespace vortaniq::preview {
namespace {

using eagle::kOwnLayers;
using eagle::OwnLayer;

// EAGLE's colour palette for the black background: its sixteen colours by number.
constexpr std::array<std::string_view, 16> kPalette{
    "#000000", "#3232C8", "#32C832", "#32C8C8", "#C83232", "#C832C8", "#C8C832", "#C8C8C8",
    "#646464", "#0000FF", "#00FF00", "#00FFFF", "#FF0000", "#FF00FF", "#FFFF00", "#FFFFFF"};

constexpr std::array<int, kLastLayer + 1> kOwnColours = [] {
  std::array<int, kLastLayer + 1> colours{};
  for (const OwnLayer& layer : kOwnLayers)
    colours[static_cast<std::size_t>(layer.number)] = layer.colour;
  return colours;
}();

// Layers of the script's own, told apart from each other and from the editor's red and blue
// copper, green pads and white outlines.
constexpr std::array<std::string_view, 8> kScriptPalette{
    "#FFFF00", "#00FFFF", "#FF00FF", "#FF9900", "#FF6699", "#66CCFF", "#CC99FF", "#CC9966"};

std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }

}  // namespace

LayerTable::LayerTable() {
  for (const OwnLayer& layer : kOwnLayers) {
    names_[Index(layer.number)] = layer.name;
    own_[Index(layer.number)] = true;
  }
}

bool LayerTable::Exists(int layer) const {
  return layer >= 1 && layer <= kLastLayer && !names_[Index(layer)].empty();
}

std::string_view LayerTable::Name(int layer) const {
  return layer >= 1 && layer <= kLastLayer ? std::string_view(names_[Index(layer)]) : "";
}

std::string_view LayerTable::Colour(int layer) const {
  if (layer < 1) return kScriptPalette[0];
  if (layer <= kLastLayer && own_[Index(layer)]) {
    return kPalette[static_cast<std::size_t>(kOwnColours[Index(layer)])];
  }
  const int step = layer >= 100 ? layer - 100 : layer;
  return kScriptPalette[static_cast<std::size_t>(step) % kScriptPalette.size()];
}

std::optional<int> LayerTable::Find(std::string_view name) const {
  for (int layer = 1; layer <= kLastLayer; ++layer) {
    if (!names_[Index(layer)].empty() && EqualIgnoringCase(names_[Index(layer)], name)) {
      return layer;
    }
  }
  return std::nullopt;
}

void LayerTable::Define(int layer, std::string_view name) {
  if (layer < 1 || layer > kLastLayer || name.empty()) return;
  names_[Index(layer)] = name;
}

}  // namespace vortaniq::preview
