#pragma once

namespace vortaniq::preview {

// The units of EAGLE's GRID command. kGrid stands for "whatever GRID last chose".
enum class Unit { kGrid, kMic, kMm, kMil, kInch };

// Everything the preview draws is in mils.
constexpr double MilsPer(Unit unit) {
  switch (unit) {
    case Unit::kMic:
      return 1.0 / 25.4;
    case Unit::kMm:
      return 1000.0 / 25.4;
    case Unit::kInch:
      return 1000.0;
    case Unit::kMil:
    case Unit::kGrid:
      break;
  }
  return 1.0;
}

// A number as written in a script, with the unit its suffix named ("0.5mm"), if any.
struct Value {
  double number = 0.0;
  Unit unit = Unit::kGrid;

  [[nodiscard]] double InMils(Unit grid) const {
    return number * MilsPer(unit == Unit::kGrid ? grid : unit);
  }
};

}  // namespace vortaniq::preview
