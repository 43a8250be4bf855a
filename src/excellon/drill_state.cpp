#include "excellon/drill_state.h"

#include <cmath>
#include <string>

#include "excellon/drill_number.h"
#include "excellon/limits.h"

namespace vortaniq::excellon {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\0' || c == '\x1a'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

DrillState::DrillState(const ReaderOptions& options, DrillSink& sink)
    : sink_(sink), lines_(*this), format_(options.format) {}

void DrillState::Feed(std::string_view bytes) {
  if (!ended_) lines_.Feed(bytes);
}

void DrillState::Finish() {
  if (ended_) return;
  lines_.Finish();
  if (!ended_) End(EndReason::kEndOfInput);
}

void DrillState::Line(std::string_view text, int line, bool overlong) {
  if (ended_) return;
  line_ = line;
  line_text_ = text;
  ReadLine(text, overlong);
  line_text_ = {};  // valid during the call only
}

void DrillState::ReadLine(std::string_view text, bool overlong) {
  if (overlong) {
    Warn("longer than 4096 bytes: not read");
    return;
  }
  text = Trimmed(text);
  if (text.empty()) return;
  if (text.front() == ';') {
    Comment(text.substr(1));
    return;
  }
  // A comment after a command, and comments in parentheses.
  text = Trimmed(text.substr(0, text.find(';')));
  if (text.find('(') != std::string_view::npos) {
    uncommented_.clear();
    int depth = 0;
    for (const char c : text) {
      if (c == '(') {
        ++depth;
      } else if (c == ')' && depth > 0) {
        --depth;
      } else if (depth == 0) {
        uncommented_ += c;
      }
    }
    text = Trimmed(uncommented_);
  }
  if (text.empty()) return;
  if (text == "%") {
    // The header's end; in the body a stop for rewinding the tape, nothing to drill.
    if (section_ == Section::kHeader) EndHeader();
    return;
  }
  if (text == "/") return;  // an empty block that the operator may skip
  if (KeywordLine(text)) return;
  WordLine(text);
}

void DrillState::EndHeader() { section_ = Section::kBody; }

void DrillState::LeaveHeaderUnclosed() {
  if (!warned_unclosed_header_) {
    warned_unclosed_header_ = true;
    Warn("the header (M48) ends here without % or M95");
  }
  EndHeader();
}

void DrillState::DeclareUnits(Units units) {
  format_.units = units;
  units_declared_ = true;
  ResolvePendingTools();
}

void DrillState::SetDigits(Digits digits) { format_.digits = digits; }

Digits DrillState::CurrentDigits() const {
  if (format_.digits) return *format_.digits;
  return format_.units == Units::kInch ? kInchDigits : kMillimetreDigits;
}

void DrillState::DefineTool(int number, std::string_view diameter) {
  PendingTool tool{0.0, 0.0, line_};
  if (const NumberProblem problem = ReadDiameter(diameter, Units::kInch, tool.inch);
      problem != NumberProblem::kNone) {
    Warn("the tool's diameter " + std::string(ProblemText(problem)) + ": tool not defined");
    return;
  }
  // Never beyond the bound: a millimetre is less than an inch.
  (void)ReadDiameter(diameter, Units::kMillimetre, tool.millimetre);
  if (!units_declared_) {
    pending_tools_[number] = tool;
    return;
  }
  const double mils = format_.units == Units::kInch ? tool.inch : tool.millimetre;
  tools_[number] = mils;
  sink_.OnTool({number, mils, line_});
}

void DrillState::ResolvePendingTools() {
  for (const auto& [number, tool] : pending_tools_) {
    const double mils = format_.units == Units::kInch ? tool.inch : tool.millimetre;
    tools_[number] = mils;
    sink_.OnTool({number, mils, tool.line});
  }
  pending_tools_.clear();
}

void DrillState::SelectTool(int number) {
  ResolvePendingTools();
  tool_ = number;
}

double DrillState::Diameter(int tool) {
  const auto found = tools_.find(tool);
  if (found != tools_.end()) return found->second;
  if (warned_tools_.insert(tool).second) {
    Warn(tool == 0 ? std::string("a hole or slot with no tool selected: diameter 0")
                   : "T" + std::to_string(tool) + " has no diameter: its holes and slots have 0");
  }
  return 0.0;
}

Point DrillState::Resolve(const Coordinates& coordinates, Point from) const {
  if (incremental_)
    return {from.x + coordinates.x.value_or(0.0), from.y + coordinates.y.value_or(0.0)};
  return {coordinates.x.value_or(from.x), coordinates.y.value_or(from.y)};
}

bool DrillState::OnBoard(Point p) {
  const double x = zero_.x + p.x;
  const double y = zero_.y + p.y;
  if (std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate) return true;
  Warn("the point lies beyond 10,000,000 mils: not read");
  return false;
}

void DrillState::DrillHit(Point at) {
  ResolvePendingTools();
  const double diameter = Diameter(tool_);
  sink_.OnHit({{zero_.x + at.x, zero_.y + at.y}, tool_, diameter, line_});
  at_ = at;
}

void DrillState::Repeat(std::int64_t count, const Coordinates& step) {
  if (routing_) {
    Warn("a repeat (R) while routing: not read");
    return;
  }
  if (count > kMaxRepeatCount || repeated_hits_ + count > kMaxRepeatedHits) {
    Warn("more repeats than a file may make (10,000 in one line, 1,000,000 in all): not read");
    return;
  }
  const Point base = at_;
  const double dx = step.x.value_or(0.0);
  const double dy = step.y.value_or(0.0);
  const auto nth = [&](std::int64_t k) {
    const double n = static_cast<double>(k);
    return Point{base.x + n * dx, base.y + n * dy};
  };
  if (!OnBoard(nth(count))) return;
  repeated_hits_ += count;
  for (std::int64_t k = 1; k <= count; ++k) DrillHit(nth(k));
}

void DrillState::Cut(Point start, Point end, SlotKind kind) {
  ResolvePendingTools();
  const double diameter = Diameter(tool_);
  sink_.OnSlot({{zero_.x + start.x, zero_.y + start.y},
                {zero_.x + end.x, zero_.y + end.y},
                tool_,
                diameter,
                kind,
                line_});
}

void DrillState::End(EndReason reason) {
  ResolvePendingTools();
  ended_ = true;
  sink_.OnEnd(reason, line_);
}

void DrillState::Warn(std::string_view message) const {
  sink_.OnWarning(line_, line_text_.substr(0, kShownLineBytes), message);
}

}  // namespace vortaniq::excellon
