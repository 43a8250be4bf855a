#include "preview/layer_table.h"

#include <cstddef>

#include "platform/dos_names.h"
#include "preview/keywords.h"

namespace vortaniq::preview {
namespace {

// EAGLE's colour palette for the black background: its sixteen colours by number.
constexpr std::array<std::string_view, 16> kPalette{
    "#000000", "#3232C8", "#32C832", "#32C8C8", "#C83232", "#C832C8", "#C8C832", "#C8C8C8",
    "#646464", "#0000FF", "#00FF00", "#00FFFF", "#FF0000", "#FF00FF", "#FFFF00", "#FFFFFF"};

struct OwnLayer {
  int number;
  std::string_view name;
  int colour;  // in kPalette
};

// The layout editor's layers with their default colours.
constexpr std::array kOwnLayers{
    OwnLayer{1, "Top", 4},        OwnLayer{2, "Route2", 1},      OwnLayer{3, "Route3", 4},
    OwnLayer{4, "Route4", 1},     OwnLayer{5, "Route5", 4},      OwnLayer{6, "Route6", 1},
    OwnLayer{7, "Route7", 4},     OwnLayer{8, "Route8", 1},      OwnLayer{9, "Route9", 4},
    OwnLayer{10, "Route10", 1},   OwnLayer{11, "Route11", 4},    OwnLayer{12, "Route12", 1},
    OwnLayer{13, "Route13", 4},   OwnLayer{14, "Route14", 1},    OwnLayer{15, "Route15", 4},
    OwnLayer{16, "Bottom", 1},    OwnLayer{17, "Pads", 2},       OwnLayer{18, "Vias", 2},
    OwnLayer{19, "Unrouted", 6},  OwnLayer{20, "Dimension", 15}, OwnLayer{21, "tPlace", 7},
    OwnLayer{22, "bPlace", 7},    OwnLayer{23, "tOrigins", 15},  OwnLayer{24, "bOrigins", 15},
    OwnLayer{25, "tNames", 7},    OwnLayer{26, "bNames", 7},     OwnLayer{27, "tValues", 7},
    OwnLayer{28, "bValues", 7},   OwnLayer{29, "tStop", 7},      OwnLayer{30, "bStop", 7},
    OwnLayer{31, "tCream", 7},    OwnLayer{32, "bCream", 7},     OwnLayer{33, "tFinish", 6},
    OwnLayer{34, "bFinish", 6},   OwnLayer{35, "tGlue", 7},      OwnLayer{36, "bGlue", 7},
    OwnLayer{37, "tTest", 7},     OwnLayer{38, "bTest", 7},      OwnLayer{39, "tKeepout", 4},
    OwnLayer{40, "bKeepout", 1},  OwnLayer{41, "tRestrict", 4},  OwnLayer{42, "bRestrict", 1},
    OwnLayer{43, "vRestrict", 2}, OwnLayer{44, "Drills", 7},     OwnLayer{45, "Holes", 7},
    OwnLayer{46, "Milling", 3},   OwnLayer{47, "Measures", 7},   OwnLayer{48, "Document", 7},
    OwnLayer{49, "Reference", 7}, OwnLayer{51, "tDocu", 7},      OwnLayer{52, "bDocu", 7},
};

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
