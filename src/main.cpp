#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "frontend/command_line.h"
#include "frontend/main_sequence.h"
#include "platform/native_file_system.h"
#include "platform/terminal_console.h"
#include "preview/preview_command.h"
#include "state/version.h"

int main(int argc, char** argv) {
  using vortaniq::ExitStatus;
  if (argc > 1 && std::strcmp(argv[1], "preview") == 0) {
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    auto files = vortaniq::MakeNativeFileSystem();
    return static_cast<int>(vortaniq::preview::RunPreviewCommand(args, *files, stdout, stderr));
  }
  if (argc > 1) {
    const std::vector<std::string_view> arguments(argv + 2, argv + argc);
    if (std::strcmp(argv[1], "convert") == 0) {
      auto files = vortaniq::MakeNativeFileSystem();
      return static_cast<int>(vortaniq::RunConvertCommand(arguments, *files, stdout, stderr));
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      std::puts(
          "Usage: vortaniq                        the dialogue\n"
          "       vortaniq convert [options] GERBER...   (see vortaniq convert --help)\n"
          "Without arguments, the program converts a Gerber photoplotter file (RS-274-D) and its\n"
          "aperture table into an EAGLE script and asks for everything it needs. Without a\n"
          "terminal, it reads one line of standard input per key or answer.\n"
          "       vortaniq preview SCRIPT... [--output FILE.svg]   draws EAGLE scripts as SVG");
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::printf("vortaniq %s\n", vortaniq::kVersion);
      return 0;
    }
    std::fputs("vortaniq: unknown arguments (try --help)\n", stderr);
    return static_cast<int>(ExitStatus::kUsage);
  }
  auto console = vortaniq::MakeTerminalConsole();
  auto files = vortaniq::MakeNativeFileSystem();
  return static_cast<int>(vortaniq::RunProgram(*console, *files));
}
