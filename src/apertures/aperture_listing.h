#pragma once

#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"

namespace vortaniq {

// Writes one line per defined aperture 1..500: "D 10 Funkt. 3 X 0.0500Y 0.0000".
void ListApertures(const ProgramState& state, Console& console);

// The report for an aperture line whose shape the reader does not know; counts it.
class UnknownShapeReport {
 public:
  // "Unbekannte Blendenform =" (black on red), then the line upper-cased (light red).
  void Report(Console& console, std::string_view line);
  [[nodiscard]] int count() const { return count_; }
  // At the end of the file: when lines were reported, writes "in '<wheel file>'" and
  // "... Programm beendet!", closes the files and ends the program (exit status 1).
  void FinishIfAny(const ProgramState& state, Platform& platform) const;

 private:
  int count_ = 0;
};

}  // namespace vortaniq
