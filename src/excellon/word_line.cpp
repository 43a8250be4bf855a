// The lines of letters with numbers: tools, coordinates, G and M codes, repeats.
#include <optional>
#include <string>

#include "excellon/drill_number.h"
#include "excellon/drill_state.h"
#include "excellon/limits.h"

namespace vortaniq::excellon {

// What one line asks for, gathered before anything is drilled.
struct DrillState::LineParts {
  Coordinates point;     // X/Y: a hit, a route, or the start of a G85 slot
  Coordinates slot_end;  // X/Y after G85
  Coordinates step;      // X/Y after R
  Coordinates zero;      // X/Y after G93
  Coordinates* group = &point;
  bool slot = false;
  std::optional<std::int64_t> repeats;
  std::optional<int> tool;
  std::string_view tool_diameter;  // C of the tool; empty when none
  std::optional<EndReason> end;
};

namespace {

bool IsNumberByte(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }

}  // namespace

bool DrillState::SplitWords(std::string_view text) {
  words_.clear();
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == ' ' || c == '\t') {
      ++pos;
      continue;
    }
    if (c < 'A' || c > 'Z') return false;
    std::size_t end = pos + 1;
    while (end < text.size() && IsNumberByte(text[end])) ++end;
    words_.push_back({c, text.substr(pos + 1, end - pos - 1)});
    pos = end;
  }
  return !words_.empty();
}

void DrillState::WordLine(std::string_view text) {
  if (!SplitWords(text)) {
    Warn("not a drill command: not read");
    return;
  }
  LineParts parts;
  if (!ReadWords(parts)) return;
  // Holes, slots and a tool selection belong to the body: a header left open ends there.
  const bool selection = parts.tool && parts.tool_diameter.empty() && words_.size() == 1;
  if (section_ == Section::kHeader &&
      (!parts.point.empty() || parts.slot || parts.repeats || selection)) {
    LeaveHeaderUnclosed();
  }
  Apply(parts);
}

bool DrillState::ReadWords(LineParts& parts) {
  for (std::size_t k = 0; k < words_.size(); ++k) {
    const Word& word = words_[k];
    std::int64_t code = 0;
    switch (word.letter) {
      case 'X':
      case 'Y':
        if (!ReadCoordinateWord(word, *parts.group)) return false;
        break;
      case 'G':
        if (!ReadCount(word.number, 999, code)) {
          Warn("a G code without its number: not read");
          return false;
        }
        GCode(code, parts);
        break;
      case 'M':
        if (!ReadCount(word.number, 999, code)) {
          Warn("an M code without its number: not read");
          return false;
        }
        MCode(code, parts);
        break;
      case 'T':
        if (!ReadToolWords(k, parts)) return false;
        break;
      case 'R':
        if (std::int64_t count = 0; ReadCount(word.number, INT64_MAX / 2, count)) {
          parts.repeats = count;
          parts.group = &parts.step;
          break;
        }
        Warn("a repeat (R) without its count: not read");
        return false;
      case 'F':  // feed and spindle speed
      case 'S':
      case 'A':  // the radius and centre of circular routes, which are not read (G02/G03)
      case 'I':
      case 'J':
        break;
      default:
        Warn(std::string("the letter ") + word.letter + " is not a drill command: not read");
        return false;
    }
  }
  return true;
}

// "T01", "T1C0.8", "T1F00S00C0.020", "T3C0.039F200S100": the number, then the tool's
// parameters, of which only the diameter (C) is read.
bool DrillState::ReadToolWords(std::size_t& k, LineParts& parts) {
  std::int64_t number = 0;
  if (!ReadCount(words_[k].number, kMaxToolNumber, number)) {
    Warn("the tool number is not one of T0 to T9999: not read");
    return false;
  }
  parts.tool = static_cast<int>(number);
  for (; k + 1 < words_.size(); ++k) {
    const Word& word = words_[k + 1];
    if (word.letter == 'X' || word.letter == 'Y' || word.letter == 'G' || word.letter == 'M' ||
        word.letter == 'T' || word.letter == 'R') {
      break;
    }
    if (word.letter == 'C') parts.tool_diameter = word.number;
  }
  return true;
}

bool DrillState::ReadCoordinateWord(const Word& word, Coordinates& into) {
  double mils = 0.0;
  const NumberProblem problem =
      ReadCoordinate(word.number, format_.units, format_.zeros, CurrentDigits(), mils);
  if (problem != NumberProblem::kNone) {
    Warn(std::string(1, word.letter) + " " + std::string(ProblemText(problem)) + ": not read");
    return false;
  }
  (word.letter == 'X' ? into.x : into.y) = mils;
  return true;
}

void DrillState::GCode(std::int64_t code, LineParts& parts) {
  switch (code) {
    case 0:  // route mode, moving with the tool up
    case 1:  // route mode, linear
      routing_ = true;
      motion_ = code == 0 ? Motion::kRapid : Motion::kLinear;
      break;
    case 2:
    case 3:
      routing_ = true;
      motion_ = Motion::kArc;
      if (tool_down_) Warn("circular routes (G02/G03) are not read: the tool moves without a slot");
      break;
    case 5:   // drill mode
    case 81:  // drill mode in the older command set (FMAT,1)
      routing_ = false;
      tool_down_ = false;
      break;
    case 85:
      parts.slot = true;
      parts.group = &parts.slot_end;
      break;
    case 90:
    case 91:
      incremental_ = code == 91;
      break;
    case 93:
      parts.group = &parts.zero;
      break;
    case 40:  // cutter compensation off
      break;
    default:
      Warn("G" + std::to_string(code) + " is not read");
      break;
  }
}

void DrillState::MCode(std::int64_t code, LineParts& parts) {
  switch (code) {
    case 30:
      parts.end = EndReason::kM30;
      break;
    case 0:
      parts.end = EndReason::kM00;
      break;
    case 48:
      section_ = Section::kHeader;
      break;
    case 95:
      if (section_ == Section::kHeader) EndHeader();
      break;
    case 71:
      DeclareUnits(Units::kMillimetre);
      break;
    case 72:
      DeclareUnits(Units::kInch);
      break;
    case 15:
      tool_down_ = true;
      break;
    case 16:
    case 17:
      tool_down_ = false;
      break;
    case 6:  // tool change stop, and the end of a route's tool compensation
    case 9:
    case 47:
      break;
    default:
      Warn("M" + std::to_string(code) + " is not read");
      break;
  }
}

void DrillState::Apply(const LineParts& parts) {
  if (parts.tool) {
    if (!parts.tool_diameter.empty()) DefineTool(*parts.tool, parts.tool_diameter);
    if (section_ == Section::kBody) SelectTool(*parts.tool);
  }
  zero_ = {parts.zero.x.value_or(zero_.x), parts.zero.y.value_or(zero_.y)};
  if (parts.slot) {
    const Point start = parts.point.empty() ? at_ : Resolve(parts.point, at_);
    const Point end = Resolve(parts.slot_end, start);
    if (OnBoard(start) && OnBoard(end)) {
      Cut(start, end, SlotKind::kG85);
      at_ = end;
    }
  } else if (!parts.point.empty()) {
    const Point target = Resolve(parts.point, at_);
    if (!OnBoard(target)) return;
    if (!routing_) {
      DrillHit(target);
    } else {
      if (tool_down_ && motion_ == Motion::kLinear) Cut(at_, target, SlotKind::kRouted);
      at_ = target;
    }
  }
  if (parts.repeats) Repeat(*parts.repeats, parts.step);
  if (parts.end) End(*parts.end);
}

}  // namespace vortaniq::excellon
