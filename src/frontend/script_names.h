#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortaniq {

// The name of a file without its folders ("/" and "\" separate them).
std::string BaseName(std::string_view path);

// The scripts of the Gerber files of a call, in the current directory. One file: "GBR-" and its
// extension, as the dialogue names it. Several: their whole names, points as dashes, so that
// "board.top" and "board.bot" do not meet; a name met twice gets "-2", "-3", ...
std::vector<std::string> ScriptNames(const std::vector<std::string>& gerbers);

// Where the scripts of a call's files go: ScriptNames in the current directory, or --output
// for one file; the files of an archive given with --output get their ScriptNames in its folder.
std::vector<std::string> ScriptPaths(const std::vector<std::string>& inputs,
                                     const std::optional<std::string>& output);

// A name as the script's comment line gives it, upper-cased: a control byte as "?", so that no
// name can end that line and put a command of its own into the script.
std::string CommentText(std::string_view name);

}  // namespace vortaniq
