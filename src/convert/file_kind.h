#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vortaniq {

// The bytes of a file's start that its kind is told by.
inline constexpr std::size_t kOpeningBytes = 1024;

// Why a file in which nothing could be read as Gerber is not converted, by its opening.
std::string WhyNotGerber(std::string_view opening);

}  // namespace vortaniq
