#include "board/file_content.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/ascii.h"

namespace vortaniq::board {
namespace {

// The length of a tool number ("T12") at the start of a line, or 0.
std::size_t ToolNumberLength(std::string_view line) {
  if (line.size() < 2 || line.front() != 'T' || !IsDigit(line[1])) return 0;
  std::size_t length = 1;
  while (length < line.size() && IsDigit(line[length])) ++length;
  return length;
}

// The opening's lines that are not blank, without their leading blanks.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    const std::string_view line = text.substr(0, end);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos) lines.push_back(line.substr(first));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

bool StartsWithAny(std::string_view line, std::initializer_list<std::string_view> starts) {
  return std::any_of(starts.begin(), starts.end(),
                     [line](std::string_view start) { return line.starts_with(start); });
}

// "X", "Y", "D" or "G" followed by a digit or, for X and Y, a sign.
bool StartsWithWord(std::string_view line) {
  if (line.size() < 2) return false;
  const char letter = line[0];
  const char next = line[1];
  if (letter == 'X' || letter == 'Y') return IsDigit(next) || next == '-' || next == '+';
  return (letter == 'D' || letter == 'G') && IsDigit(next);
}

}  // namespace

bool LooksLikeExcellon(std::string_view opening) {
  const std::vector<std::string_view> lines = Lines(opening);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    if (StartsWithAny(line, {"M48", "INCH", "METRIC"})) return true;
    const std::size_t tool = ToolNumberLength(line);
    if (tool == 0) continue;
    if (tool < line.size() && line[tool] == 'C') return true;  // a tool definition
    const bool coordinates_follow =
        k + 1 < lines.size() && (lines[k + 1].front() == 'X' || lines[k + 1].front() == 'Y');
    if (tool == line.size() && coordinates_follow) return true;  // a tool selection
  }
  return false;
}

bool LooksLikeGerber(std::string_view opening) {
  for (std::string_view line : Lines(opening)) {
    line = line.substr(0, line.find_last_not_of(" \t") + 1);
    // A block ends its line: "G04 Title *", "%MOIN*%", "X1000Y1000D02*".
    if (!line.ends_with('*') && !line.ends_with("*%")) continue;
    if (StartsWithAny(line, {"%FS", "%MO", "%AD", "%AM", "%TF", "%IP", "%LP", "%IN", "%OF", "%SF",
                             "%IC", "%AS"}) ||
        StartsWithWord(line)) {
      return true;
    }
  }
  return false;
}

std::optional<bool> PlatedByComment(std::string_view opening) {
  for (const std::string_view line : Lines(opening)) {
    if (line.starts_with(";TYPE=PLATED")) return true;
    if (line.starts_with(";TYPE=NON_PLATED")) return false;
  }
  return std::nullopt;
}

}  // namespace vortaniq::board
