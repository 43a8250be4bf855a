#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "platform/file_system.h"
#include "platform/program_end.h"

namespace vortaniq {

// `vortaniq convert [options] GERBER...`: converts every file named, without a question.
// `arguments` are those after "convert". Warnings and one summary line per file go to `errors`.
// Exit status 0 when every file converted, 1 when any could not be, 2 for bad arguments or a
// missing file.
ExitStatus RunConvertCommand(std::span<const std::string_view> arguments, FileSystem& files,
                             std::FILE* output, std::FILE* errors);

}  // namespace vortaniq
