#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vortaniq {

// The scripts of the Gerber files of a call, in the current directory. One file: "GBR-" and its
// extension, as the dialogue names it. Several: their whole names, points as dashes, so that
// "board.top" and "board.bot" do not meet; a name met twice gets "-2", "-3", ...
std::vector<std::string> ScriptNames(const std::vector<std::string>& gerbers);

// A name as the script's comment line gives it, upper-cased: a control byte as "?", so that no
// name can end that line and put a command of its own into the script.
std::string CommentText(std::string_view name);

}  // namespace vortaniq
