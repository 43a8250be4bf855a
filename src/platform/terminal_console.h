#pragma once

#include <memory>

#include "platform/console.h"

namespace vortaniq {

// The console of the process: standard input and output. On a terminal: ANSI colours, clear,
// cursor moves, raw single-key reads, canonical answer lines, Ctrl-C as the break key, modes
// restored on the way out. Without a terminal: one input line per key or answer, the end of input
// as the break key, no escape sequences; no colours when NO_COLOR is set.
std::unique_ptr<Console> MakeTerminalConsole();

}  // namespace vortaniq
