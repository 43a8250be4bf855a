// Comment lines: the file attributes that CAD systems write in them, and the digits of Altium's
// ";FILE_FORMAT=2:4" and KiCad's "; FORMAT={3:3/ absolute / metric / ...}".
#include <algorithm>

#include "excellon/drill_state.h"

namespace vortaniq::excellon {
namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// "2:4" at the start of the text, each digit 1 to 6.
bool ReadDigitsPair(std::string_view text, Digits& digits) {
  if (text.size() < 3 || text[1] != ':' || text[0] < '1' || text[0] > '6' || text[2] < '1' ||
      text[2] > '6') {
    return false;
  }
  digits = {text[0] - '0', text[2] - '0'};
  return true;
}

}  // namespace

void DrillState::Comment(std::string_view comment) {
  comment = Trimmed(comment);
  // KiCad writes the attributes of the Gerber format behind "#@!".
  if (comment.starts_with("#@!")) {
    const std::string_view attribute = Trimmed(comment.substr(3));
    const std::size_t comma = attribute.find(',');
    const std::string_view name = Trimmed(attribute.substr(0, comma));
    if (name.empty()) return;
    const std::string_view value =
        comma == std::string_view::npos ? std::string_view() : attribute.substr(comma + 1);
    sink_.OnAttribute({name, value, line_});
    return;
  }
  // Altium and others: NAME=VALUE.
  const std::size_t equals = comment.find('=');
  if (equals == std::string_view::npos || equals == 0) return;
  const std::string_view name = comment.substr(0, equals);
  if (!std::all_of(name.begin(), name.end(), IsNameByte)) return;
  const std::string_view value = Trimmed(comment.substr(equals + 1));
  sink_.OnAttribute({name, value, line_});
  Digits digits;
  if ((name == "FILE_FORMAT" && ReadDigitsPair(value, digits)) ||
      (name == "FORMAT" && value.starts_with('{') && ReadDigitsPair(value.substr(1), digits))) {
    SetDigits(digits);
  }
}

}  // namespace vortaniq::excellon
