#include "convert/file_kind.h"

#include <algorithm>
#include <vector>

#include "platform/ascii.h"

namespace vortaniq {
namespace {

// The length of a tool number ("T12") at the start of a line, or 0.
std::size_t ToolNumberLength(std::string_view line) {
  if (line.size() < 2 || line.front() != 'T' || !IsDigit(line[1])) return 0;
  std::size_t length = 1;
  while (length < line.size() && IsDigit(line[length])) ++length;
  return length;
}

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

}  // namespace

bool LooksLikeExcellon(std::string_view opening) {
  const std::vector<std::string_view> lines = Lines(opening);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    if (line.starts_with("M48") || line.starts_with("INCH") || line.starts_with("METRIC")) {
      return true;
    }
    const std::size_t tool = ToolNumberLength(line);
    if (tool == 0) continue;
    if (tool < line.size() && line[tool] == 'C') return true;  // a tool definition
    const bool coordinates_follow =
        k + 1 < lines.size() && (lines[k + 1].front() == 'X' || lines[k + 1].front() == 'Y');
    if (tool == line.size() && coordinates_follow) return true;  // a tool selection
  }
  return false;
}

std::string WhyNotGerber(std::string_view opening) {
  if (LooksLikeExcellon(opening)) return "looks like an Excellon drill file";
  return "not a Gerber file: nothing in it could be read as Gerber";
}

}  // namespace vortaniq
