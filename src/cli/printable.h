#pragma once

#include <string>
#include <string_view>

namespace vortaniq::cli {

// Bytes of a name or a Gerber line as the commands' messages show them: a control byte or a
// byte above 126 as \xNN, so that no file can send an escape sequence to the terminal.
std::string Printable(std::string_view text);

}  // namespace vortaniq::cli
