#pragma once

#include <string>
#include <string_view>

#include "dialogue/program_state.h"
#include "platform/platform.h"

namespace vortaniq {

// Asks for a file name, with the DOS commands CD and DIR; returns it upper-cased, never empty.
std::string FileNamePrompt(Platform& platform, std::string_view title, std::string_view prompt);

// Reads one text answer: writes `answer_prompt` (nothing added), reads a line, and applies the
// answer rules (leading blanks dropped, double quotes, a comma or text after the closing quote
// refused with "Korrigieren Sie die Eingabe" and asked again).
std::string ReadTextAnswer(Console& console, std::string_view answer_prompt);

// Lists the entries matching a pattern, with the directory line and the free space; raises 53
// when nothing matches.
void ShowListing(Platform& platform, std::string_view pattern);
void ShowCurrentDirectory(Platform& platform);

}  // namespace vortaniq
