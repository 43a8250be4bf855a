#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "dialogue/main_sequence.h"
#include "platform/posix_file_system.h"
#include "platform/terminal_console.h"
#include "preview/preview_command.h"

int main(int argc, char** argv) {
  using vortaniq::ExitStatus;
  if (argc > 1 && std::strcmp(argv[1], "preview") == 0) {
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    return vortaniq::preview::RunPreviewCommand(args, stdout, stderr);
  }
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      std::puts(
          "Usage: vortaniq\n"
          "Converts a Gerber photoplotter file (RS-274-D) and its aperture table into an EAGLE\n"
          "script. The program asks for everything it needs; it takes no arguments.\n"
          "Without a terminal, it reads one line of standard input per key or answer.\n"
          "       vortaniq preview SCRIPT... [--output FILE.svg]\n"
          "Draws EAGLE scripts as an SVG picture.");
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::puts("vortaniq 1.1.5");
      return 0;
    }
    std::fputs("vortaniq: takes no arguments (try --help)\n", stderr);
    return static_cast<int>(ExitStatus::kUsage);
  }
  auto console = vortaniq::MakeTerminalConsole();
  vortaniq::PosixFileSystem files;
  return static_cast<int>(vortaniq::RunProgram(*console, files));
}
