#include "convert/drill_plotter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "eagle/design_rules.h"
#include "text/free_form.h"
#include "text/picture.h"
#include "text/text_value.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

float Single(double value) { return ToSingle(value); }

}  // namespace

DrillPlotter::DrillPlotter(OutputChannel& script, bool plated, ScriptPlotter::WarningHandler warn)
    : script_(script), plated_(plated), warn_(std::move(warn)) {}

double DrillPlotter::ViaDiameter(double drill) {
  return std::min(eagle::ViaDiameter(drill), kLargestDiameter);
}

void DrillPlotter::WriteHeader() {
  WriteItems out(script_);
  out.Text("Grid MIL 50 ON;").EndLine();
  out.Text("SET UNDO_LOG OFF;").EndLine();
}

void DrillPlotter::Warn(int line, std::string_view text, std::string_view message) {
  ++counts_.warnings;
  warn_(line, text, message);
}

void DrillPlotter::OnWarning(int line, std::string_view line_text, std::string_view message) {
  Warn(line, line_text, message);
}

void DrillPlotter::OnTool(const excellon::ToolDefinition& /*tool*/) { saw_drill_ = true; }

void DrillPlotter::OnEnd(excellon::EndReason reason, int /*line*/) {
  if (reason != excellon::EndReason::kEndOfInput) saw_drill_ = true;
}

bool DrillPlotter::Drillable(double diameter, int tool, int line) {
  if (diameter <= 0.0) return false;
  if (diameter <= kLargestDiameter) return true;
  if (!oversized_tools_.insert(tool).second) return false;
  Warn(line, "T" + std::to_string(tool),
       "a tool of " + std::string(FreeForm(Single(diameter))).substr(1) +
           "mils is wider than EAGLE drills (516.02 mils): its holes and slots are left out");
  return false;
}

void DrillPlotter::OnHit(const excellon::Hit& hit) {
  if (!Drillable(hit.diameter, hit.tool, hit.line)) return;
  const float x = Single(hit.at.x);
  const float y = Single(hit.at.y);
  const float drill = Single(hit.diameter);
  WriteItems out(script_);
  if (!plated_) {
    static const Picture hole("HOLE ###.#### (######.## ######.##);");
    out.Picture(hole, {drill, x, y}).EndLine();
    ++counts_.holes;
    return;
  }
  if (hit.diameter != via_drill_) {
    static const Picture change_drill("CHANGE DRILL ###.####;");
    out.Picture(change_drill, {drill}).EndLine();
    via_drill_ = hit.diameter;
  }
  static const Picture via("VIA ###.#### ROUND (######.## ######.##);");
  out.Picture(via, {Single(ViaDiameter(hit.diameter)), x, y}).EndLine();
  ++counts_.vias;
}

void DrillPlotter::OnSlot(const excellon::Slot& slot) {
  if (!Drillable(slot.diameter, slot.tool, slot.line)) return;
  WriteItems out(script_);
  if (!milling_layer_set_) {
    out.Text("CHANGE LAYER ").Number(kMillingLayer).Text(";").EndLine();
    milling_layer_set_ = true;
  }
  static const Picture wire("WIRE ###.#### (######.## ######.##) (######.## ######.##);");
  out.Picture(wire, {Single(slot.diameter), Single(slot.start.x), Single(slot.start.y),
                     Single(slot.end.x), Single(slot.end.y)})
      .EndLine();
  ++counts_.slots;
}

}  // namespace vortaniq
