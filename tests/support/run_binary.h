#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vortaniq::testing {

struct BinaryRun {
  int exit_status = -1;  // the process's exit status; 128 + the signal that ended it
  std::string output;    // standard output and standard error together
  bool hung = false;     // killed for still running after the time allowed
};

// Runs `program` (a path, or a name looked up on PATH) in `directory` with `input` on standard
// input (not a terminal), and collects what it writes. A program still running after `allowed`
// is taken to hang: it is killed and the run says so. One it cannot start exits with 127.
// posix_process.cpp and windows_process.cpp are its two sides.
BinaryRun RunProgram(const std::filesystem::path& directory, const std::string& program,
                     std::string_view input, const std::vector<std::string>& arguments,
                     std::chrono::seconds allowed);

// Runs the real program in `directory` with `input` on standard input (not a terminal), and
// collects what it writes. Extra arguments may be given. A program still running after
// `allowed` is taken to hang: it is killed and the run says so. VORTANIQ_TEST_PROGRAM names
// another build of the program to run instead (an absolute path: the Windows executable), and
// VORTANIQ_TEST_EMULATOR what runs it (wine).
inline BinaryRun RunBinary(const std::filesystem::path& directory, std::string_view input,
                           const std::vector<std::string>& arguments = {},
                           std::chrono::seconds allowed = std::chrono::seconds(60)) {
  const char* program = std::getenv("VORTANIQ_TEST_PROGRAM");
  if (program == nullptr || *program == '\0') {
    return RunProgram(directory, VORTANIQ_BINARY, input, arguments, allowed);
  }
  const char* emulator = std::getenv("VORTANIQ_TEST_EMULATOR");
  if (emulator == nullptr || *emulator == '\0') {
    return RunProgram(directory, program, input, arguments, allowed);
  }
  std::vector<std::string> emulated{program};
  emulated.insert(emulated.end(), arguments.begin(), arguments.end());
  return RunProgram(directory, emulator, input, emulated, allowed);
}

}  // namespace vortaniq::testing
