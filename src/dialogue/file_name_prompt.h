#pragma once

#include <string>
#include <string_view>

#include "dialogue/answers.h"
#include "platform/platform.h"

namespace vortaniq {

// Asks for a file name, with the DOS commands CD and DIR; returns it upper-cased, never empty.
std::string FileNamePrompt(Platform& platform, std::string_view title, std::string_view prompt);

// Lists the entries matching a pattern, with the directory line and the free space; raises 53
// when nothing matches.
void ShowListing(Platform& platform, std::string_view pattern);
void ShowCurrentDirectory(Platform& platform);

}  // namespace vortaniq
