#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "excellon/drill_events.h"

namespace vortaniq::excellon::testing {

// Every event of a reader as one line of text, numbers in their shortest exact form, so that two
// readings of the same input compare whole (the tests and the fuzz target).
struct EventLog : DrillSink {
  std::string text;

  void OnTool(const ToolDefinition& tool) override {
    Add("T", tool.tool);
    Add(" ", tool.diameter);
    Line(tool.line);
  }
  void OnHit(const Hit& hit) override {
    Add("H", hit.tool);
    Add(" ", hit.diameter);
    Add(" ", hit.at.x);
    Add(" ", hit.at.y);
    Line(hit.line);
  }
  void OnSlot(const Slot& slot) override {
    Add(slot.kind == SlotKind::kG85 ? "G" : "R", slot.tool);
    Add(" ", slot.diameter);
    Add(" ", slot.start.x);
    Add(" ", slot.start.y);
    Add(" ", slot.end.x);
    Add(" ", slot.end.y);
    Line(slot.line);
  }
  void OnAttribute(const Attribute& attribute) override {
    text.append("A ").append(attribute.name).append("=").append(attribute.value);
    Line(attribute.line);
  }
  void OnWarning(int line, std::string_view line_text, std::string_view message) override {
    text.append("W [").append(line_text).append("] ").append(message);
    Line(line);
  }
  void OnEnd(EndReason reason, int line) override {
    Add("E", static_cast<int>(reason));
    Line(line);
  }

 private:
  template <typename Number>
  void Add(std::string_view tag, Number value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(tag).append(digits, result.ptr);
  }
  void Line(int line) {
    Add(" @", line);
    text += '\n';
  }
};

}  // namespace vortaniq::excellon::testing
