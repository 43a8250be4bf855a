#pragma once

#include <cstdint>

namespace vortaniq {

// Maps an errno value to the program's error number (ENOENT 53, ENOSPC 61, EROFS 70, ...).
std::int16_t ErrorNumberOf(int errno_value);

}  // namespace vortaniq
