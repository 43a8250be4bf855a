#pragma once

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/program_end.h"

namespace vortaniq {

// Runs the whole program, from the banner to the closing messages, on the given console and
// file system, and returns the exit status.
ExitStatus RunProgram(Console& console, FileSystem& files);

}  // namespace vortaniq
