#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/archive_file_system.h"

namespace vortaniq {

// Replaces every zip archive among the inputs (a file whose name ends in ".zip") by the files it
// holds, in their order, each under the name `files` opens it by ("board.zip/gerber/top.gbr").
// An archive that cannot be read, breaks a limit or holds no file is told on `errors` ("vortaniq:
// board.zip: not converted: ...") and left out: false then. A name that names no file is kept,
// for the call to report.
bool ExpandArchives(ArchiveFileSystem& files, std::vector<std::string>& inputs, std::FILE* errors);

}  // namespace vortaniq
