#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vortaniq {

// The bytes of a file's start that its kind is told by.
inline constexpr std::size_t kOpeningBytes = 1024;

// An Excellon header ("M48"), its units ("INCH", "METRIC"), a tool definition ("T1C0.8") or a
// tool selection followed by coordinates, at the start of a line of the file's opening.
bool LooksLikeExcellon(std::string_view opening);

// Why a file in which nothing could be read as Gerber is not converted, by its opening.
std::string WhyNotGerber(std::string_view opening);

}  // namespace vortaniq
