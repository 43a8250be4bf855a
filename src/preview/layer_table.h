#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "eagle/eagle_layers.h"

namespace vortaniq::preview {

using eagle::kLastLayer;

// The layers a script may draw on: the layout editor's own (with its names and its default
// colours on the black background) and those the script defines with LAYER.
class LayerTable {
 public:
  LayerTable();

  [[nodiscard]] bool Exists(int layer) const;
  [[nodiscard]] std::string_view Name(int layer) const;
  // "#RRGGBB": EAGLE's default colour for its own layers, a fixed palette for the others.
  [[nodiscard]] std::string_view Colour(int layer) const;
  // The layer a name (in any case) stands for.
  [[nodiscard]] std::optional<int> Find(std::string_view name) const;
  // LAYER n name: defines the layer or renames it.
  void Define(int layer, std::string_view name);

 private:
  std::array<std::string, kLastLayer + 1> names_;  // empty: the layer does not exist
  std::array<bool, kLastLayer + 1> own_{};         // one of the editor's own layers
};

}  // namespace vortaniq::preview
