// The argument convention that `vortaniq convert` and `vortaniq preview` share: the parser on
// its own, and both commands of the real program on the same arguments.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::cli {
namespace {

using testing::BinaryRun;
using testing::RunBinary;
using testing::TempDir;

// What a parse of a small command (a flag, a value with an alias, a collecting option) gave, as
// one line: "out=... quiet layers=a,b, operands=x,y," or the usage error's message.
std::string Parsed(const std::vector<std::string_view>& arguments) {
  std::optional<std::string> output;
  bool quiet = false;
  std::string layers;
  const Option options[] = {Text("--output", "-o", output),
                            Flag("--quiet", "", quiet),
                            {"--layer", "", Takes::kValue, [&layers](std::string_view value) {
                               layers.append(value).append(",");
                             }}};
  try {
    std::string operands;
    for (const std::string& operand : ParseArguments(arguments, options)) operands += operand + ",";
    return (output ? "out=" + *output + " " : "") + (quiet ? "quiet " : "") +
           (layers.empty() ? "" : "layers=" + layers + " ") + "operands=" + operands;
  } catch (const UsageError& error) {
    return "error: " + error.message;
  }
}

TEST(ArgumentConvention, OptionsOperandsAndTheirFaults) {
  const struct {
    const char* label;
    std::vector<std::string_view> arguments;
    const char* parsed;
  } cases[] = {
      {"operands in order, options among them",
       {"a", "--quiet", "b", "-o", "x", "c"},
       "out=x quiet operands=a,b,c,"},
      {"a value after =", {"--output=x", "a"}, "out=x operands=a,"},
      {"an empty value after =", {"--output=", "a"}, "out= operands=a,"},
      {"a value after = holding =", {"--output=a=b"}, "out=a=b operands="},
      {"a value beginning with -", {"--output", "-x", "a"}, "out=-x operands=a,"},
      {"a later value replaces an earlier one", {"-o", "x", "--output", "y"}, "out=y operands="},
      {"a collecting option keeps every value",
       {"--layer", "a", "--layer=b"},
       "layers=a,b, operands="},
      {"a lone - is an operand", {"-", "--quiet"}, "quiet operands=-,"},
      {"after -- everything is an operand",
       {"a", "--", "--quiet", "-o", "-", "--"},
       "operands=a,--quiet,-o,-,--,"},
      {"an empty argument is an operand", {""}, "operands=,"},
      {"an unknown option", {"a", "--bogus"}, "error: unknown option --bogus"},
      {"an unknown option with a value", {"--bogus=1"}, "error: unknown option --bogus"},
      {"an unknown short option", {"-x"}, "error: unknown option -x"},
      {"an alias takes no value after =", {"-o=x"}, "error: unknown option -o=x"},
      {"a flag refuses a value", {"--quiet=yes"}, "error: --quiet takes no value"},
      {"a value missing at the end", {"a", "--output"}, "error: --output needs a value"},
      {"an alias's value missing", {"-o"}, "error: -o needs a value"},
      {"the first fault is told", {"--quiet=1", "--bogus"}, "error: --quiet takes no value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Parsed(c.arguments), c.parsed);
  }
}

constexpr char kGerber[] = "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*X0Y0D02*X10000Y0D01*M02*\n";
constexpr char kScript[] = "WIRE 10 (0 0) (1000 0);\n";

// Both commands refuse the same arguments with the same message and status.
TEST(ArgumentConvention, BothCommandsRefuseAlike) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--bogus", "IN"}, "unknown option --bogus"},
      {{"--bogus=1", "IN"}, "unknown option --bogus"},
      {{"-x", "IN"}, "unknown option -x"},
      {{"--help=yes", "IN"}, "--help takes no value"},
      {{"IN", "--output"}, "--output needs a value"},
      {{"IN", "-o"}, "-o needs a value"},
  };
  for (const char* command : {"convert", "preview"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(command) + ": " + c.message);
      TempDir dir;
      dir.Write("IN", std::string(command) == "convert" ? kGerber : kScript);
      std::vector<std::string> arguments = {command};
      arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
      const BinaryRun run = RunBinary(dir.path(), "", arguments);
      EXPECT_EQ(run.exit_status, 2);
      EXPECT_EQ(run.output,
                "vortaniq " + std::string(command) + ": " + c.message + " (try --help)\n");
    }
  }
}

// Both commands take -h for --help, -o for --output, a lone "-" as a file of that name, and
// names beginning with "-" after "--".
TEST(ArgumentConvention, BothCommandsTakeAliasesAndOddNamesAlike) {
  const struct {
    const char* command;
    const char* input;
    const char* written;
  } commands[] = {{"convert", kGerber, "OUT.SCR"}, {"preview", kScript, "out.svg"}};
  for (const auto& c : commands) {
    const TempDir empty;
    const BinaryRun help = RunBinary(empty.path(), "", {c.command, "--help"});
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_EQ(RunBinary(empty.path(), "", {c.command, "-h"}).output, help.output);
    for (const char* name : {"-", "-board"}) {
      SCOPED_TRACE(std::string(c.command) + " " + name);
      TempDir dir;
      dir.Write(name, c.input);
      const BinaryRun run = RunBinary(dir.path(), "", {c.command, "-o", c.written, "--", name});
      EXPECT_EQ(run.exit_status, 0) << run.output;
      EXPECT_TRUE(dir.Exists(c.written)) << run.output;
    }
  }
}

}  // namespace
}  // namespace vortaniq::cli
