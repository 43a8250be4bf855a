#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "preview/geometry.h"
#include "preview/layer_table.h"
#include "preview/script_tokenizer.h"
#include "preview/svg_canvas.h"
#include "preview/units.h"

namespace vortaniq::preview {

// A command (or a part of one) that the picture does not show, and how often it came.
struct NotDrawn {
  std::string what;
  std::int64_t count = 0;
};

// The shapes of a via.
enum class ViaShape { kSquare, kRound, kOctagon };

// What every command of a script works with: the canvas and the layers it draws on, the
// layout editor's settings (layer, width, text size, unit), which carry over from one command
// and one script to the next, and the report of what the picture does not show.
class Editor {
 public:
  static constexpr std::size_t kMostNotDrawnKinds = 100;

  Editor(SvgCanvas& canvas, LayerTable& layers) : canvas_(canvas), layers_(layers) {}

  [[nodiscard]] SvgCanvas& canvas() { return canvas_; }
  [[nodiscard]] LayerTable& layers() { return layers_; }

  [[nodiscard]] int layer() const { return layer_; }
  [[nodiscard]] double width() const { return width_; }  // mils
  void set_width(double mils) { width_ = mils; }
  [[nodiscard]] double text_size() const { return text_size_; }  // mils
  void set_text_size(double mils) { text_size_ = mils; }
  // The drill of holes and vias (CHANGE DRILL, HOLE), and the diameter and shape of vias (VIA).
  [[nodiscard]] double drill() const { return drill_; }  // mils
  void set_drill(double mils) { drill_ = mils; }
  [[nodiscard]] double via_diameter() const { return via_diameter_; }  // mils; 0: by the rules
  void set_via_diameter(double mils) { via_diameter_ = mils; }
  [[nodiscard]] ViaShape via_shape() const { return via_shape_; }
  void set_via_shape(ViaShape shape) { via_shape_ = shape; }

  // A number of the script in mils, in the unit GRID chose when it names none of its own.
  [[nodiscard]] double Mils(const Value& value) const { return value.InMils(unit_); }
  [[nodiscard]] Point PointOf(const Token& token) const {
    return Point{Mils(token.x), Mils(token.y)};
  }
  // GRID's unit; the one before it is kept for GRID LAST.
  void SetUnit(Unit unit);
  void RestorePreviousUnit();

  // The layer the next objects are drawn on, by number or by name; `command` names the
  // command in the report when there is no such layer.
  void SelectLayer(double number, std::string_view command);
  void SelectLayerNamed(std::string_view name, std::string_view command);

  // Counts one more of `what` in the report.
  void Count(std::string what);
  // In the order they were first met; kinds beyond kMostNotDrawnKinds are counted together.
  [[nodiscard]] const std::vector<NotDrawn>& not_drawn() const { return not_drawn_; }

 private:
  SvgCanvas& canvas_;
  LayerTable& layers_;
  int layer_ = 1;
  double width_ = 10.0;
  double text_size_ = 50.0;
  double drill_ = 24.0;  // mils: the editor's 0.6 mm, near enough
  double via_diameter_ = 0.0;
  ViaShape via_shape_ = ViaShape::kRound;
  Unit unit_ = Unit::kInch;
  Unit previous_unit_ = Unit::kInch;
  std::vector<NotDrawn> not_drawn_;
};

// A whole number as the report shows it, of any size.
std::string WholeNumberText(double whole);

}  // namespace vortaniq::preview
