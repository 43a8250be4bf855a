#pragma once

#include <string_view>

// The events a DrillReader gives its DrillSink. Every point and diameter is in mils, on the
// board: after the file's zero set (G93).

namespace vortaniq::excellon {

// A point in mils (thousandths of an inch).
struct Point {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const Point&, const Point&) = default;
};

enum class EndReason : unsigned char {
  kM30,         // M30 (end of program)
  kM00,         // M00 (program stop), taken as the end
  kEndOfInput,  // Finish() without either
};

// A tool's diameter, given once it is known for good: at its definition when the file has stated
// its units, else (a header without INCH or METRIC) at the first M71/M72 or the first use of a
// tool, in the units in force then.
struct ToolDefinition {
  int tool = 0;           // T number
  double diameter = 0.0;  // mils
  int line = 0;           // 1-based line of the definition
};

// One hole drilled at a point.
struct Hit {
  Point at;
  int tool = 0;           // the tool selected; 0 when none was
  double diameter = 0.0;  // mils; 0 when the tool has no definition (with one warning per tool)
  int line = 0;
};

enum class SlotKind : unsigned char {
  kG85,     // "X..Y..G85X..Y.."
  kRouted,  // a G01 route while the tool is down (between M15 and M16/M17)
};

// A straight cut of the tool's width from start to end.
struct Slot {
  Point start;
  Point end;
  int tool = 0;
  double diameter = 0.0;  // mils, as for Hit
  SlotKind kind = SlotKind::kG85;
  int line = 0;
};

// A file attribute written in a comment: "; #@! TF.FileFunction,Plated,1,2,PTH" gives the name
// "TF.FileFunction" and the value "Plated,1,2,PTH"; ";TYPE=PLATED" gives "TYPE" and "PLATED".
// The texts are valid during the callback only.
struct Attribute {
  std::string_view name;
  std::string_view value;
  int line = 0;
};

// Receives the events of a DrillReader. Every callback does nothing unless overridden.
class DrillSink {
 public:
  virtual ~DrillSink() = default;

  virtual void OnTool(const ToolDefinition& /*tool*/) {}
  virtual void OnHit(const Hit& /*hit*/) {}
  virtual void OnSlot(const Slot& /*slot*/) {}
  virtual void OnAttribute(const Attribute& /*attribute*/) {}
  // A line the reader could not use, or used in part. line_text is the line as written, without
  // its line end, cut at kShownLineBytes.
  virtual void OnWarning(int /*line*/, std::string_view /*line_text*/,
                         std::string_view /*message*/) {}
  // Exactly once: at M30 or M00 (whatever follows is not read), or at Finish().
  virtual void OnEnd(EndReason /*reason*/, int /*line*/) {}
};

}  // namespace vortaniq::excellon
