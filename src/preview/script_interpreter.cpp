#include "preview/script_interpreter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/ascii.h"
#include "preview/keywords.h"

namespace vortaniq::preview {
namespace {

// A whole number as the report shows it, of any size.
std::string WholeNumberText(double whole) {
  char text[400];  // the largest double has 309 digits
  std::snprintf(text, sizeof text, "%.0f", whole);
  return text;
}

constexpr std::string_view kOthers = "(other commands)";

// A word as the report names it: upper case, and cut short when it runs long.
std::string Upper(std::string_view text) {
  constexpr std::size_t kLongest = 32;
  std::string upper(text.substr(0, kLongest));
  if (text.size() > kLongest) upper += "...";
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

// The keywords of CHANGE, so that its abbreviations resolve as in the editor ("LAY" is LAYER,
// "S" is ambiguous).
constexpr std::array<std::string_view, 37> kChangeOptions{
    "ALIGN",        "CAP",        "CLASS",    "DIAMETER", "DISPLAY", "DRILL",   "EXTENT",
    "FIRST",        "FONT",       "GATESWAP", "ISOLATE",  "LABEL",   "LAYER",   "LENGTH",
    "LINEDISTANCE", "ORPHANS",    "PACKAGE",  "PADSWAP",  "POUR",    "RANK",    "RATIO",
    "ROUNDNESS",    "SHAPE",      "SIZE",     "SMD",      "SPACING", "STACK",   "STYLE",
    "SWAPLEVEL",    "TECHNOLOGY", "TEXT",     "THERMALS", "VALUE",   "VISIBLE", "WIDTH",
    "XREF",         "POINTS"};

constexpr std::array<std::string_view, 6> kGridWords{"MIC", "MM", "MIL", "INCH", "LAST", "DEFAULT"};
constexpr std::array<std::string_view, 4> kArcWords{"CW", "CCW", "ROUND", "FLAT"};

// A text's orientation: "R90", "MR180", "SR45", "SMR270".
bool ParseOrientation(std::string_view word, double& degrees, bool& mirrored) {
  bool mirror = false;
  std::size_t i = 0;
  auto is = [&](char letter) { return i < word.size() && AsciiUpper(word[i]) == letter; };
  if (is('S')) ++i;
  if (is('M')) {
    mirror = true;
    ++i;
  }
  if (!is('R')) return false;
  Value angle;
  if (!ParseNumber(word.substr(i + 1), angle) || angle.unit != Unit::kGrid) return false;
  degrees = angle.number;
  mirrored = mirror;
  return true;
}

}  // namespace

void ScriptInterpreter::Take(const Token& token) {
  if (token.kind == TokenKind::kEnd) {
    End();
    return;
  }
  if (token.kind == TokenKind::kWord && (!active_ || token.line_start)) {
    const CommandWord word = Resolve(token.text);
    const bool names_command =
        word.kind != CommandKind::kUnknown && word.kind != CommandKind::kAmbiguous;
    if (!active_ || names_command) {
      End();
      Start(word, token.text);
      return;
    }
  }
  if (!active_) {
    Count("(parameters without a command)");
    active_ = CommandKind::kIgnored;
    return;
  }
  switch (*active_) {
    case CommandKind::kArc:
      Arc(token);
      return;
    case CommandKind::kChange:
      Change(token);
      return;
    case CommandKind::kCircle:
      Circle(token);
      return;
    case CommandKind::kGrid:
      Grid(token);
      return;
    case CommandKind::kLayer:
      Layer(token);
      return;
    case CommandKind::kPolygon:
      Polygon(token);
      return;
    case CommandKind::kRect:
      Rect(token);
      return;
    case CommandKind::kText:
      Text(token);
      return;
    case CommandKind::kWire:
      Wire(token);
      return;
    case CommandKind::kUnknown:
    case CommandKind::kAmbiguous:
    case CommandKind::kIgnored:
    case CommandKind::kNotDrawn:
      return;
  }
}

CommandWord ScriptInterpreter::Resolve(std::string_view written) {
  for (const Resolved& known : resolved_) {
    if (!known.written.empty() && known.written == written) return known.word;
  }
  const CommandWord word = ResolveCommand(written);
  resolved_[next_resolved_] = Resolved{std::string(written), word};
  next_resolved_ = (next_resolved_ + 1) % resolved_.size();
  return word;
}

void ScriptInterpreter::Start(const CommandWord& word, std::string_view written) {
  has_point_ = false;
  curve_.reset();
  radius_.reset();
  active_ = word.kind;
  switch (word.kind) {
    case CommandKind::kUnknown:
      Count(Upper(written) + " (unknown command)");
      active_ = CommandKind::kIgnored;
      return;
    case CommandKind::kAmbiguous:
      Count(Upper(written) + " (ambiguous command)");
      active_ = CommandKind::kIgnored;
      return;
    case CommandKind::kNotDrawn:
      Count(std::string(word.name));
      active_ = CommandKind::kIgnored;
      return;
    case CommandKind::kArc:
      arc_points_.clear();
      clockwise_ = false;
      return;
    case CommandKind::kChange:
      option_ = ChangeOption::kNone;
      return;
    case CommandKind::kLayer:
      layer_number_.reset();
      layer_name_.clear();
      return;
    case CommandKind::kPolygon:
      vertices_ = 0;
      waiting_edges_.clear();
      return;
    case CommandKind::kText:
      text_.clear();
      has_text_ = false;
      text_placed_ = false;
      text_degrees_ = 0.0;
      text_mirrored_ = false;
      return;
    case CommandKind::kIgnored:
    case CommandKind::kCircle:
    case CommandKind::kGrid:
    case CommandKind::kRect:
    case CommandKind::kWire:
      return;
  }
}

void ScriptInterpreter::End() {
  switch (active_.value_or(CommandKind::kIgnored)) {
    case CommandKind::kPolygon:
      ClosePolygon(std::nullopt);
      break;
    case CommandKind::kText:
      if (has_text_ && !text_placed_) Count("TEXT without a position");
      break;
    case CommandKind::kLayer:
      if (layer_number_.has_value() && *layer_number_ < 0.0) break;  // deletes a layer
      if (layer_number_.has_value() && !layer_name_.empty()) {
        const double number = *layer_number_;
        if (number >= 1.0 && number <= kLastLayer && number == std::floor(number)) {
          layers_.Define(static_cast<int>(number), layer_name_);
        } else {
          Count("LAYER " + WholeNumberText(std::round(number)) + " (no such layer number)");
        }
      } else if (layer_number_.has_value()) {
        SelectLayer(*layer_number_, "LAYER");
      } else if (!layer_name_.empty()) {
        SelectLayerNamed(layer_name_, "LAYER");
      }
      break;
    default:
      break;
  }
  active_.reset();
}

void ScriptInterpreter::Count(std::string what) {
  for (NotDrawn& entry : not_drawn_) {
    if (entry.what == what) {
      ++entry.count;
      return;
    }
  }
  if (not_drawn_.size() + 1 >= kMostNotDrawnKinds) {
    if (not_drawn_.size() + 1 == kMostNotDrawnKinds)
      not_drawn_.push_back({std::string(kOthers), 0});
    ++not_drawn_.back().count;
    return;
  }
  not_drawn_.push_back({std::move(what), 1});
}

Point ScriptInterpreter::PointOf(const Token& token) const {
  return Point{Mils(token.x), Mils(token.y)};
}

std::optional<ArcSegment> ScriptInterpreter::TakeCurve(Point from, Point to) {
  std::optional<ArcSegment> arc;
  if (radius_.has_value()) {
    arc = ArcFromRadius(from, to, *radius_);
  } else if (curve_.has_value()) {
    arc = ArcFromCurve(from, to, *curve_);
  }
  curve_.reset();
  radius_.reset();
  return arc;
}

// A layer's number rounded, halves away from zero, as the editor takes it; checked against the
// layers before it becomes an int, so that no number beyond an int's range wraps to a layer.
void ScriptInterpreter::SelectLayer(double number, std::string_view command) {
  const double rounded = std::round(number);
  if (rounded >= 1.0 && rounded <= kLastLayer && layers_.Exists(static_cast<int>(rounded))) {
    layer_ = static_cast<int>(rounded);
  } else {
    Count(std::string(command) + " " + WholeNumberText(rounded) + " (no such layer)");
  }
}

// A layer by its name, in any case.
void ScriptInterpreter::SelectLayerNamed(std::string_view name, std::string_view command) {
  if (const std::optional<int> found = layers_.Find(name)) {
    layer_ = *found;
  } else {
    Count(std::string(command) + " " + std::string(name) + " (no such layer)");
  }
}

// WIRE ['signal'] [width] [ROUND|FLAT] (x y) [curve|@radius] (x y) ...
void ScriptInterpreter::Wire(const Token& token) {
  switch (token.kind) {
    case TokenKind::kNumber:
      if (has_point_) {
        curve_ = token.value.number;
        radius_.reset();
      } else {
        width_ = Mils(token.value);
      }
      return;
    case TokenKind::kRadius:
      radius_ = Mils(token.value);
      curve_.reset();
      return;
    case TokenKind::kPoint: {
      if (!token.valid_point) return;
      const Point p = PointOf(token);
      if (!has_point_) {
        has_point_ = true;
      } else if (SameSpot(p, last_)) {
        // Two clicks on one spot end the wire; the next point starts a new one.
        has_point_ = false;
        curve_.reset();
        radius_.reset();
      } else if (const std::optional<ArcSegment> arc = TakeCurve(last_, p)) {
        canvas_.Arc(layer_, width_, *arc);
      } else {
        canvas_.Line(layer_, width_, last_, p);
      }
      last_ = p;
      return;
    }
    default:
      return;  // the signal's name, ROUND and FLAT change nothing in the picture
  }
}

// POLYGON ['signal'] [width] (x y) [curve|@radius] (x y) ... : a filled area, closed when the
// first point comes again or when the command ends.
void ScriptInterpreter::Polygon(const Token& token) {
  switch (token.kind) {
    case TokenKind::kNumber:
      if (vertices_ > 0) {
        curve_ = token.value.number;
        radius_.reset();
      } else {
        width_ = Mils(token.value);
      }
      return;
    case TokenKind::kRadius:
      radius_ = Mils(token.value);
      curve_.reset();
      return;
    case TokenKind::kPoint:
      if (token.valid_point) PolygonPoint(PointOf(token));
      return;
    default:
      return;
  }
}

void ScriptInterpreter::PolygonPoint(Point p) {
  if (vertices_ == 0) {
    first_ = p;
    last_ = p;
    vertices_ = 1;
    area_started_ = false;
    curve_.reset();
    radius_.reset();
    return;
  }
  if (SameSpot(p, last_)) return;
  const std::optional<ArcSegment> arc = TakeCurve(last_, p);
  if (SameSpot(p, first_)) {
    ClosePolygon(arc);
    return;
  }
  ++vertices_;
  last_ = p;
  const Edge edge{p, arc};
  if (area_started_) {
    PutEdge(edge);
    return;
  }
  waiting_edges_.push_back(edge);
  if (vertices_ == 3) StartArea();
}

void ScriptInterpreter::StartArea() {
  canvas_.BeginArea(layer_, width_, first_);
  area_started_ = true;
  for (const Edge& edge : waiting_edges_) PutEdge(edge);
  waiting_edges_.clear();
}

void ScriptInterpreter::PutEdge(const Edge& edge) {
  if (edge.arc.has_value()) {
    canvas_.AreaArc(*edge.arc);
  } else {
    canvas_.AreaLine(edge.to);
  }
}

// Two vertices make an area too when an arc joins them.
void ScriptInterpreter::ClosePolygon(const std::optional<ArcSegment>& closing) {
  if (vertices_ > 0 && !area_started_) {
    bool curved = closing.has_value();
    for (const Edge& edge : waiting_edges_) curved = curved || edge.arc.has_value();
    if (vertices_ == 2 && curved) StartArea();
  }
  if (area_started_) {
    if (closing.has_value()) canvas_.AreaArc(*closing);
    canvas_.EndArea();
  }
  vertices_ = 0;
  area_started_ = false;
  waiting_edges_.clear();
  curve_.reset();
  radius_.reset();
}

// CIRCLE [width] (centre) (point on the circle) ...: width 0 fills the disc.
void ScriptInterpreter::Circle(const Token& token) {
  if (token.kind == TokenKind::kNumber) {
    width_ = Mils(token.value);
    return;
  }
  if (token.kind != TokenKind::kPoint || !token.valid_point) return;
  const Point p = PointOf(token);
  if (!has_point_) {
    has_point_ = true;
    last_ = p;
    return;
  }
  has_point_ = false;
  const double radius = std::hypot(p.x - last_.x, p.y - last_.y);
  if (Hundredths(width_) == 0) {
    canvas_.Disc(layer_, last_, radius);
  } else {
    canvas_.Ring(layer_, width_, last_, radius);
  }
}

// RECT (corner) (opposite corner) ...: filled.
void ScriptInterpreter::Rect(const Token& token) {
  if (token.kind != TokenKind::kPoint || !token.valid_point) return;
  const Point p = PointOf(token);
  if (!has_point_) {
    has_point_ = true;
    last_ = p;
    return;
  }
  has_point_ = false;
  canvas_.Rectangle(layer_, last_, p);
}

// TEXT 'text' [orientation] (x y) ...: a text needs no quotes when it is one word.
void ScriptInterpreter::Text(const Token& token) {
  switch (token.kind) {
    case TokenKind::kQuoted:
      text_ = token.text;
      has_text_ = true;
      return;
    case TokenKind::kWord:
      if (ParseOrientation(token.text, text_degrees_, text_mirrored_)) return;
      [[fallthrough]];
    case TokenKind::kNumber:
      if (!has_text_) {
        text_ = token.text;
        has_text_ = true;
      }
      return;
    case TokenKind::kPoint:
      if (!has_text_ || !token.valid_point) return;
      canvas_.Text(layer_, PointOf(token), text_size_, text_degrees_, text_mirrored_, text_);
      text_placed_ = true;
      return;
    default:
      return;
  }
}

// ARC ['signal'] [CW|CCW] [ROUND|FLAT] [width] (x y) (x y) (x y)
void ScriptInterpreter::Arc(const Token& token) {
  switch (token.kind) {
    case TokenKind::kWord: {
      const int word = MatchKeyword(token.text, kArcWords);
      if (word == 0) clockwise_ = true;
      if (word == 1) clockwise_ = false;
      return;
    }
    case TokenKind::kNumber:
      width_ = Mils(token.value);
      return;
    case TokenKind::kPoint:
      if (!token.valid_point) return;
      arc_points_.push_back(PointOf(token));
      if (arc_points_.size() == 3) {
        if (const auto arc =
                ArcThroughDiameter(arc_points_[0], arc_points_[1], arc_points_[2], clockwise_)) {
          canvas_.Arc(layer_, width_, *arc);
        }
        arc_points_.clear();
      }
      return;
    default:
      return;
  }
}

// CHANGE LAYER n|name, CHANGE WIDTH w, CHANGE SIZE s; the other options change nothing drawn.
void ScriptInterpreter::Change(const Token& token) {
  switch (option_) {
    case ChangeOption::kNone: {
      if (token.kind != TokenKind::kWord) {
        option_ = ChangeOption::kDone;
        return;
      }
      const int index = MatchKeyword(token.text, kChangeOptions);
      const std::string_view name =
          index >= 0 ? kChangeOptions[static_cast<std::size_t>(index)] : std::string_view{};
      option_ = name == "LAYER"   ? ChangeOption::kLayer
                : name == "WIDTH" ? ChangeOption::kWidth
                : name == "SIZE"  ? ChangeOption::kSize
                                  : ChangeOption::kOther;
      return;
    }
    case ChangeOption::kLayer:
      if (token.kind == TokenKind::kNumber) {
        SelectLayer(token.value.number, "CHANGE LAYER");
      } else if (token.kind == TokenKind::kWord || token.kind == TokenKind::kQuoted) {
        SelectLayerNamed(token.text, "CHANGE LAYER");
      }
      option_ = ChangeOption::kDone;
      return;
    case ChangeOption::kWidth:
      if (token.kind == TokenKind::kNumber) width_ = Mils(token.value);
      option_ = ChangeOption::kDone;
      return;
    case ChangeOption::kSize:
      if (token.kind == TokenKind::kNumber) text_size_ = Mils(token.value);
      option_ = ChangeOption::kDone;
      return;
    case ChangeOption::kOther:
    case ChangeOption::kDone:
      // Points after the value change the objects there: the picture has no objects to change.
      if (token.kind == TokenKind::kPoint) {
        Count("CHANGE of objects at points");
        active_ = CommandKind::kIgnored;
      }
      return;
  }
}

// GRID [MIC|MM|MIL|INCH|LAST|DEFAULT] ...: only the unit matters to the picture.
void ScriptInterpreter::Grid(const Token& token) {
  if (token.kind != TokenKind::kWord) return;
  static constexpr std::array kUnits{Unit::kMic, Unit::kMm, Unit::kMil, Unit::kInch};
  const int word = MatchKeyword(token.text, kGridWords);
  if (word >= 0 && word < 4) {
    previous_unit_ = unit_;
    unit_ = kUnits[static_cast<std::size_t>(word)];
  } else if (word == 4) {
    std::swap(unit_, previous_unit_);
  } else if (word == 5) {
    previous_unit_ = unit_;
    unit_ = Unit::kInch;
  }
}

// LAYER n name defines a layer; LAYER n or LAYER name selects one.
void ScriptInterpreter::Layer(const Token& token) {
  if (token.kind == TokenKind::kNumber && !layer_number_.has_value()) {
    layer_number_ = token.value.number;
  } else if (token.kind == TokenKind::kWord || token.kind == TokenKind::kQuoted) {
    if (layer_name_.empty()) layer_name_ = token.text;
  }
}

}  // namespace vortaniq::preview
