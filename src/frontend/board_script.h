#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vortaniq {

// The script of a whole board: the lines of every script of `scripts`, in their order, one
// after the other, so that EAGLE's board editor draws the board when it runs this one script.
// It holds their lines rather than calling them with SCRIPT: EAGLE's help describes SCRIPT as
// the command that runs a file, not as one a script may give and then go on after, and it looks
// for a name without a folder where EAGLE works, not beside the calling script. Written as the
// other scripts are, under a temporary name; a failure is told on `errors` and leaves no script.
// True when written.
bool WriteBoardScript(FileSystem& files, const std::string& board_script,
                      const std::vector<std::string>& scripts, std::FILE* errors);

}  // namespace vortaniq
