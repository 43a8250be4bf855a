#pragma once

#include <string_view>

namespace vortaniq::board {

// The EAGLE layers a board's files go onto.
namespace layer {
inline constexpr int kTop = 1;
inline constexpr int kFirstInner = 2;
inline constexpr int kLastInner = 15;
inline constexpr int kBottom = 16;
inline constexpr int kDimension = 20;  // the board's outline
inline constexpr int kTopPlace = 21;   // silkscreen
inline constexpr int kBottomPlace = 22;
inline constexpr int kTopStop = 29;  // solder mask
inline constexpr int kBottomStop = 30;
inline constexpr int kTopCream = 31;  // paste
inline constexpr int kBottomCream = 32;
inline constexpr int kTopGlue = 35;
inline constexpr int kBottomGlue = 36;
inline constexpr int kDrills = 44;  // plated holes
inline constexpr int kHoles = 45;   // holes without plating
inline constexpr int kMilling = 46;
// Drawings of the board (fabrication and assembly drawings, drill maps, mechanical layers):
// documentation of the whole board rather than of one part's package, which is tDocu's.
inline constexpr int kDocument = 48;
}  // namespace layer

enum class FileKind : unsigned char { kGerber, kDrill };

// How a file's layer was found.
enum class How : unsigned char { kAttribute, kName, kContent, kOption, kDefault };

// "attribute", "name", "content", "option", "default".
std::string_view HowName(How how);

// What a file of a board is: a Gerber layer or a drill file, and on which EAGLE layer it goes.
struct Identity {
  FileKind kind = FileKind::kGerber;
  bool plated = true;  // a drill file's holes
  // The EAGLE layer, or 0: for an inner copper layer (inner_order > 0), which the board's plan
  // numbers among the board's inner layers, and for a file nothing identified.
  int layer = 0;
  // An inner copper layer's place in the board's stack, as its file numbers it (L2, .G1,
  // In1_Cu): only the order counts.
  int inner_order = 0;
  How how = How::kDefault;

  [[nodiscard]] bool identified() const { return layer != 0 || inner_order != 0; }
};

// A drill file with its holes' layer.
Identity DrillFile(bool plated, How how);

}  // namespace vortaniq::board
