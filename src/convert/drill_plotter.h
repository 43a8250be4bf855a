#pragma once

#include <set>
#include <string_view>

#include "convert/conversion_options.h"
#include "convert/script_plotter.h"
#include "eagle/design_rules.h"
#include "excellon/drill_events.h"
#include "platform/channels.h"

namespace vortaniq {

// Turns the drill events of one Excellon file into script text on an output channel: a hit
// becomes a VIA with the tool's drill (a plated file) or a HOLE of the tool's diameter (a
// non-plated one); a slot becomes a wire of the tool's width on layer 46 Milling.
class DrillPlotter final : public excellon::DrillSink {
 public:
  // A larger hole or via would stop the script.
  static constexpr double kLargestDiameter = eagle::kLargestDiameter;
  static constexpr int kMillingLayer = 46;

  DrillPlotter(OutputChannel& script, bool plated, ScriptPlotter::WarningHandler warn);

  // "Grid MIL 50 ON;": the script's numbers are mils, as in the Gerber files' scripts.
  void WriteHeader();

  void OnTool(const excellon::ToolDefinition& tool) override;
  void OnHit(const excellon::Hit& hit) override;
  void OnSlot(const excellon::Slot& slot) override;
  void OnWarning(int line, std::string_view line_text, std::string_view message) override;
  void OnEnd(excellon::EndReason reason, int line) override;

  [[nodiscard]] const ConversionCounts& counts() const { return counts_; }
  // The file defined a tool, drilled, or ended with M30 or M00: it is a drill file, if perhaps
  // one without holes.
  [[nodiscard]] bool ReadAsDrill() const {
    return saw_drill_ || counts_.holes + counts_.vias + counts_.slots > 0;
  }

  // The outer diameter of a via of this drill (mils), as the layout editor's default design rules
  // make it (eagle/design_rules.h), so that the script draws the via as the editor will make it;
  // never beyond the largest the editor takes.
  static double ViaDiameter(double drill);

 private:
  // A hit or slot EAGLE can take. A tool without a diameter was warned about by the reader; one
  // too wide gets one warning.
  bool Drillable(double diameter, int tool, int line);
  void Warn(int line, std::string_view text, std::string_view message);

  OutputChannel& script_;
  bool plated_;
  ScriptPlotter::WarningHandler warn_;
  ConversionCounts counts_;
  bool saw_drill_ = false;
  double via_drill_ = 0.0;  // the drill the last CHANGE DRILL set, 0 before the first
  bool milling_layer_set_ = false;
  std::set<int> oversized_tools_;  // warned about
};

}  // namespace vortaniq
