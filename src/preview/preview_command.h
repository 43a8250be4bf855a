#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "platform/file_system.h"
#include "platform/program_end.h"

namespace vortaniq::preview {

// `vortaniq preview SCRIPT... [--output FILE.svg]`, given the arguments after "preview".
// Without --output the picture goes beside the first script, named after it with ".svg".
// The arguments follow the commands' convention (cli/arguments.h). Returns the exit status:
// kNormal done, kFailure a script could not be read or the picture not written, kUsage bad
// arguments. What the picture does not show is listed on `err`. The scripts and the picture are
// named as DOS-style names of `files`.
ExitStatus RunPreviewCommand(std::span<const std::string_view> args, FileSystem& files,
                             std::FILE* out, std::FILE* err);

}  // namespace vortaniq::preview
