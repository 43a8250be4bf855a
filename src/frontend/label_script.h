#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"

namespace vortaniq {

// Writes TX.SCR in the current directory (or the file named): the labels recorded during the
// conversion as TEXT commands on layer 51, consecutive equal texts stacked 4 units apart.
void LabelScript(const ProgramState& state, Platform& platform,
                 std::string_view file_name = "TX.SCR");

// A label text in the editor's quoted form: a single quote inside it is doubled and a line end
// (a LF or CR inside a Gerber line) becomes a blank, so that any Gerber line stays one text on
// one line and can never end the TEXT command early.
std::string QuotedLabelText(std::string_view text);

}  // namespace vortaniq
