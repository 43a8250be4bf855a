#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/convert_arguments.h"
#include "platform/file_system.h"

namespace vortaniq {

// A file the call reads that a file it writes would replace.
struct OverwrittenInput {
  std::string input;  // its name, as given
  std::string by;     // what would replace it: "the script of board.top", "the labels", ...
};

// The first input of the call (a Gerber file, the aperture table) that a script, the labels,
// the board script or the preview would replace, also under the temporary names written first;
// names are compared by the files they refer to.
std::optional<OverwrittenInput> InputOverwritten(FileSystem& files, const ConvertArguments& parsed,
                                                 const std::vector<std::string>& script_paths);

}  // namespace vortaniq
