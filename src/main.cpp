#include <cstdio>
#include <cstring>

#include "frontend/main_sequence.h"
#include "platform/posix_file_system.h"
#include "platform/terminal_console.h"
#include "state/version.h"

int main(int argc, char** argv) {
  using vortaniq::ExitStatus;
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      std::puts(
          "Usage: vortaniq\n"
          "Converts a Gerber photoplotter file (RS-274-D) and its aperture table into an EAGLE\n"
          "script. The program asks for everything it needs; it takes no arguments.\n"
          "Without a terminal, it reads one line of standard input per key or answer.");
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::printf("vortaniq %s\n", vortaniq::kVersion);
      return 0;
    }
    std::fputs("vortaniq: takes no arguments (try --help)\n", stderr);
    return static_cast<int>(ExitStatus::kUsage);
  }
  auto console = vortaniq::MakeTerminalConsole();
  auto files = vortaniq::MakePosixFileSystem();
  return static_cast<int>(vortaniq::RunProgram(*console, *files));
}
