#pragma once

#include <string>
#include <string_view>

namespace vortaniq {

// Names and answers as the program holds them (bytes of the Windows ANSI code page, as the C
// runtime hands over the command line's arguments) and as Windows' wide functions take them.
std::wstring WideFromAnsi(std::string_view text);
// Characters the ANSI code page lacks become "?".
std::string AnsiFromWide(std::wstring_view text);

}  // namespace vortaniq
