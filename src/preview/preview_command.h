#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "platform/file_system.h"

namespace vortaniq::preview {

// `vortaniq preview SCRIPT... [--output FILE.svg]`, given the arguments after "preview".
// Without --output the picture goes beside the first script, named after it with ".svg".
// Returns the exit status: 0 done, 1 a script could not be read or the picture not written,
// 2 bad arguments. What the picture does not show is listed on `err`. The scripts and the
// picture are named as DOS-style names of `files`.
int RunPreviewCommand(std::span<const std::string_view> args, FileSystem& files, std::FILE* out,
                      std::FILE* err);

}  // namespace vortaniq::preview
