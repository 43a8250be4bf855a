#pragma once

#include <array>
#include <string_view>

namespace vortaniq::eagle {

inline constexpr int kLastLayer = 255;  // EAGLE's layers are numbered 1 to 255

struct OwnLayer {
  int number;
  std::string_view name;
  int colour;  // in EAGLE's sixteen-colour palette
};

// The layout editor's own layers, with their names and their default colours on the black
// background.
inline constexpr std::array kOwnLayers{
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

// The name of one of the editor's own layers, or "" for a layer it does not have.
constexpr std::string_view OwnLayerName(int number) {
  for (const OwnLayer& layer : kOwnLayers) {
    if (layer.number == number) return layer.name;
  }
  return "";
}

}  // namespace vortaniq::eagle
