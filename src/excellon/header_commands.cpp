// The lines of words with commas or of more than one letter: units and zeros, the format
// version, incremental input, machine settings, operator messages.
#include <algorithm>
#include <array>
#include <string>

#include "excellon/drill_state.h"

namespace vortaniq::excellon {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Settings of the drilling machine that change nothing of where the holes are or how large.
constexpr std::array<std::string_view, 28> kMachineSettings = {
    "AFS",  "ATC",  "BLKD", "CCW",   "CP",     "DETECT",   "DN", "DTMDIST", "EXDA", "FSB",
    "HBCK", "HPCK", "NCSL", "OSTOP", "OTCLMP", "PCKPARAM", "PF", "PPR",     "PVS",  "R",
    "RC",   "RD",   "RH",   "RT",    "SBK",    "SG",       "SI", "TCST"};

// "000.000" or "00.0000": the digits before and after the point, each 1 to 6.
bool ReadDigitsPattern(std::string_view text, Digits& digits) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos || point == 0 || point > 6 || text.size() - point - 1 > 6 ||
      text.size() == point + 1) {
    return false;
  }
  const auto zero = [](char c) { return c == '0'; };
  if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(point), zero) ||
      !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(point) + 1, text.end(), zero)) {
    return false;
  }
  digits = {static_cast<int>(point), static_cast<int>(text.size() - point - 1)};
  return true;
}

}  // namespace

bool DrillState::KeywordLine(std::string_view text) {
  const std::size_t comma = text.find(',');
  const std::string_view name = text.substr(0, comma);
  const std::string_view fields =
      comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  // "M47,text" (a message to the operator), "M97,text" and "M98,text" (text drilled as holes).
  if (comma != std::string_view::npos && name.size() >= 2 && name.front() == 'M' &&
      std::all_of(name.begin() + 1, name.end(), IsDigit)) {
    if (name == "M97" || name == "M98") {
      Warn("text drilled as holes (M97/M98) is not read");
    } else if (name != "M47" && name != "M45") {
      Warn(std::string(name) + " is not read");
    }
    return true;
  }
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsUpper) ||
      (name.size() == 1 && comma == std::string_view::npos)) {
    return false;
  }
  if (name == "INCH" || name == "METRIC") {
    DeclareUnits(name == "INCH" ? Units::kInch : Units::kMillimetre);
    UnitsLine(fields);
  } else if ((name == "LZ" || name == "TZ") && fields.empty()) {
    format_.zeros = name == "LZ" ? Zeros::kLeading : Zeros::kTrailing;
  } else if (name == "FMAT") {
    // Both command sets draw the same holes with the commands read here.
    if (fields != "1" && fields != "2") Warn("an FMAT other than 1 or 2 is read as FMAT,2");
  } else if (name == "VER") {
    // The machine's version: nothing of the holes.
  } else if (name == "ICI") {
    // Incremental input of coordinates, as G91.
    if (fields.empty() || fields == "ON") {
      incremental_ = true;
    } else if (fields == "OFF") {
      incremental_ = false;
    } else {
      Warn("ICI is neither ON nor OFF: not read");
    }
  } else if (std::find(kMachineSettings.begin(), kMachineSettings.end(), name) ==
             kMachineSettings.end()) {
    Warn("not a drill command: not read");
  }
  return true;
}

// The fields after INCH or METRIC: LZ or TZ, and the digits ("METRIC,TZ,000.000").
void DrillState::UnitsLine(std::string_view fields) {
  while (!fields.empty()) {
    const std::size_t comma = fields.find(',');
    const std::string_view field = fields.substr(0, comma);
    fields = comma == std::string_view::npos ? std::string_view() : fields.substr(comma + 1);
    Digits digits;
    if (field == "LZ" || field == "TZ") {
      format_.zeros = field == "LZ" ? Zeros::kLeading : Zeros::kTrailing;
    } else if (ReadDigitsPattern(field, digits)) {
      SetDigits(digits);
    } else {
      Warn("the units' field \"" + std::string(field.substr(0, 20)) + "\" is not read");
    }
  }
}

}  // namespace vortaniq::excellon
