#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/command_words.h"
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

// Carries out the commands of EAGLE scripts on the canvas, as the layout editor would draw
// them: LAYER, CHANGE LAYER/WIDTH/SIZE, GRID units, WIRE (with arcs), CIRCLE, RECT, POLYGON,
// ARC and TEXT. The editor's settings (layer, width, text size, unit) carry over from one script
// to the next, as when the scripts are run one after the other.
class ScriptInterpreter final : public TokenReceiver {
 public:
  static constexpr std::size_t kMostNotDrawnKinds = 100;

  ScriptInterpreter(SvgCanvas& canvas, LayerTable& layers) : canvas_(canvas), layers_(layers) {}

  void Take(const Token& token) override;
  // In the order they were first met; kinds beyond kMostNotDrawnKinds are counted together.
  [[nodiscard]] const std::vector<NotDrawn>& not_drawn() const { return not_drawn_; }

 private:
  enum class ChangeOption { kNone, kLayer, kWidth, kSize, kOther, kDone };
  struct Edge {
    Point to;
    std::optional<ArcSegment> arc;
  };

  CommandWord Resolve(std::string_view written);
  void Start(const CommandWord& word, std::string_view written);
  void End();
  void Count(std::string what);

  void Wire(const Token& token);
  void Polygon(const Token& token);
  void Circle(const Token& token);
  void Rect(const Token& token);
  void Text(const Token& token);
  void Arc(const Token& token);
  void Change(const Token& token);
  void Grid(const Token& token);
  void Layer(const Token& token);

  void PolygonPoint(Point p);
  void StartArea();
  void PutEdge(const Edge& edge);
  void ClosePolygon(const std::optional<ArcSegment>& closing);
  void SelectLayer(double number, std::string_view command);
  void SelectLayerNamed(std::string_view name, std::string_view command);
  std::optional<ArcSegment> TakeCurve(Point from, Point to);
  [[nodiscard]] Point PointOf(const Token& token) const;
  [[nodiscard]] double Mils(const Value& value) const { return value.InMils(unit_); }

  SvgCanvas& canvas_;
  LayerTable& layers_;
  std::vector<NotDrawn> not_drawn_;
  // The command words met last, as written, and what they name: scripts repeat a few.
  struct Resolved {
    std::string written;
    CommandWord word;
  };
  std::array<Resolved, 4> resolved_;
  std::size_t next_resolved_ = 0;

  // The editor's settings.
  int layer_ = 1;
  double width_ = 10.0;      // mils
  double text_size_ = 50.0;  // mils
  Unit unit_ = Unit::kInch;
  Unit previous_unit_ = Unit::kInch;

  // The command being read: none before the first, kIgnored for one whose parameters are passed
  // over.
  std::optional<CommandKind> active_;
  bool has_point_ = false;  // WIRE, CIRCLE, RECT: the first point of a pair is given
  Point last_;
  std::optional<double> curve_;   // degrees, for the next piece of a wire or polygon
  std::optional<double> radius_;  // mils
  // POLYGON: the vertices so far; the first two edges wait until a third vertex shows it is
  // an area.
  int vertices_ = 0;
  bool area_started_ = false;
  Point first_;
  std::vector<Edge> waiting_edges_;
  // TEXT
  std::string text_;
  bool has_text_ = false;
  bool text_placed_ = false;
  double text_degrees_ = 0.0;
  bool text_mirrored_ = false;
  // ARC
  std::vector<Point> arc_points_;
  bool clockwise_ = false;
  // CHANGE, LAYER
  ChangeOption option_ = ChangeOption::kNone;
  std::optional<double> layer_number_;
  std::string layer_name_;
};

}  // namespace vortaniq::preview
