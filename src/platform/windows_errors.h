#pragma once

#include <cstdint>

namespace vortaniq {

// Maps a Windows error code (GetLastError) to the program's error number, as posix_file_system.h
// maps errno: ERROR_FILE_NOT_FOUND 53, ERROR_PATH_NOT_FOUND 76, ERROR_ACCESS_DENIED 75,
// ERROR_DISK_FULL 61, ...
std::int16_t ErrorNumberOfWindowsError(unsigned long error);

// Raises the error number of GetLastError().
[[noreturn]] void RaiseLastWindowsError();

}  // namespace vortaniq
