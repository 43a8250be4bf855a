#pragma once

namespace vortaniq::testing {

// Sets or removes a variable of the process's environment (posix_process.cpp and
// windows_process.cpp are the two sides).
void SetVariable(const char* name, const char* value);
void UnsetVariable(const char* name);

}  // namespace vortaniq::testing
