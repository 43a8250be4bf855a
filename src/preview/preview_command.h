#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "platform/program_end.h"
#include "preview/preview_files.h"

namespace vortaniq::preview {

// `vortaniq preview SCRIPT... [--output FILE.svg]`, given the arguments after "preview".
// Without --output the picture goes beside the first script, named after it with ".svg".
// The arguments follow the commands' convention (cli/arguments.h). Returns the exit status:
// kNormal done, kFailure a script could not be read or the picture not written, kUsage bad
// arguments. What the picture does not show is listed on `err`.
ExitStatus RunPreviewCommand(std::span<const std::string_view> args, std::FILE* out,
                             std::FILE* err);
ExitStatus RunPreviewCommand(std::span<const std::string_view> args, std::FILE* out, std::FILE* err,
                             PreviewFiles& files);

}  // namespace vortaniq::preview
