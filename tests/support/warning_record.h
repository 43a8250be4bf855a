#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vortaniq::testing {

// The warnings a reader gave its sink (the Gerber and the drill readers' recording sinks).
struct WarningRecord {
  struct Warning {
    int line;
    std::string text;
    std::string message;
  };
  std::vector<Warning> warnings;

  void Record(int line, std::string_view text, std::string_view message) {
    warnings.push_back({line, std::string(text), std::string(message)});
  }
  // True when some warning's message holds `part`.
  [[nodiscard]] bool Warned(std::string_view part) const {
    for (const Warning& warning : warnings) {
      if (warning.message.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // One line per warning, for the message of a failed expectation.
  [[nodiscard]] std::string WarningList() const {
    std::string list;
    for (const Warning& warning : warnings) {
      list += std::to_string(warning.line) + ": [" + warning.text + "] " + warning.message + "\n";
    }
    return list;
  }
};

}  // namespace vortaniq::testing
