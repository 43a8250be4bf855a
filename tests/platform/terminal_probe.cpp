// A small program for the terminal tests: it runs the console commands named by its arguments,
// in order, on the console of the process, and writes what each read returned.
//
//   clear | line | row | waiting | redirected | key | answer
//   colour=F,B   text=HEX   move=ROW,COLUMN
//
// Reads come back as "KEY=<hex>" and "ANSWER=<hex>" lines. A break ends it with "BREAK" and
// status 130.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/hex_text.h"
#include "platform/program_end.h"
#include "platform/terminal_console.h"

namespace {

using vortaniq::Console;

using vortaniq::testing::Hex;

std::string Unhex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

// "A,B" as two numbers.
std::pair<int, int> Pair(std::string_view text) {
  const std::size_t comma = text.find(',');
  return {std::stoi(std::string(text.substr(0, comma))),
          std::stoi(std::string(text.substr(comma + 1)))};
}

void Report(Console& console, std::string_view what) {
  console.Write(what);
  console.LineEnd();
}

void Run(Console& console, std::string_view command) {
  const std::size_t equals = command.find('=');
  const std::string_view name = command.substr(0, equals);
  const std::string_view value = equals == std::string_view::npos ? "" : command.substr(equals + 1);
  if (name == "clear") {
    console.Clear();
  } else if (name == "line") {
    console.LineEnd();
  } else if (name == "colour") {
    const auto [foreground, background] = Pair(value);
    console.SetColour(foreground, background);
  } else if (name == "text") {
    console.Write(Unhex(value));
  } else if (name == "move") {
    const auto [row, column] = Pair(value);
    console.MoveCursor(row, column);
  } else if (name == "row") {
    Report(console, "ROW=" + std::to_string(console.Row()));
  } else if (name == "redirected") {
    Report(console, console.Redirected() ? "REDIRECTED=1" : "REDIRECTED=0");
  } else if (name == "key") {
    Report(console, "KEY=" + Hex(console.ReadKey()));
  } else if (name == "answer") {
    Report(console, "ANSWER=" + Hex(console.ReadAnswerLine()));
  } else {
    std::fprintf(stderr, "terminal_probe: unknown command %.*s\n", static_cast<int>(command.size()),
                 command.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<Console> console = vortaniq::MakeTerminalConsole();
  try {
    for (int i = 1; i < argc; ++i) Run(*console, argv[i]);
  } catch (const vortaniq::BreakKey&) {
    Report(*console, "BREAK");
    return static_cast<int>(vortaniq::ExitStatus::kBreak);
  }
  return 0;
}
