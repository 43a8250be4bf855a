#pragma once

#include <string_view>

namespace vortaniq {

// Process exit statuses, in one place.
enum class ExitStatus : int {
  kNormal = 0,   // closing messages shown, or menu choice 6
  kFailure = 1,  // fatal error, stop, unknown operation code, unknown aperture shapes
  kUsage = 2,    // command-line arguments the program does not take
  kBreak = 130,  // Ctrl-C, or the end of input, at a key or an answer
};

// Thrown to end the program; main closes the channels and returns the status. Nothing below main
// ends the process itself.
struct ProgramEnd {
  ExitStatus status;
  // Why, where a writer or reader cannot go on ("a THERMAL aperture ... cannot be drawn"): the
  // command line reports it and goes on with the next file. The dialogue shows none of it. A
  // text that outlives the throw: a literal, or the command line's console's own (kept until it
  // is written to again). A view, so that the writers' hot paths stay as small as they were.
  std::string_view reason = {};
};

// Thrown by a console read when the user presses Ctrl-C or the input has ended. The main sequence
// writes "*Unterbrochen*" and ends with kBreak.
struct BreakKey {};

}  // namespace vortaniq
