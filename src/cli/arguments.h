#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_end.h"

namespace vortaniq::cli {

// The argument convention of the commands (`vortaniq convert`, `vortaniq preview`):
// - an argument that does not begin with "-", a lone "-" (a file of that name) and every
//   argument after "--" are operands, kept in their order; options may stand anywhere among
//   them;
// - "--name value" and "--name=value" give an option its value, "-x value" its one-letter
//   alias; the value may begin with "-";
// - an option that takes no value refuses one ("--quiet=yes");
// - an option given again does what it does once more: a later value replaces an earlier one,
//   or is added to those before it where the option collects them;
// - the first argument that cannot be taken ends the reading with a UsageError naming it.
struct UsageError {
  std::string message;
};

enum class Takes : unsigned char { kNothing, kValue };

// One option of a command. `apply` gets the value; an option that takes none gets "".
struct Option {
  std::string_view name;   // "--output"
  std::string_view alias;  // "-o", or "" for none
  Takes takes;
  std::function<void(std::string_view value)> apply;
};

// The common kinds: a flag that sets `flag`, an option whose value is kept as it stands.
Option Flag(std::string_view name, std::string_view alias, bool& flag);
Option Text(std::string_view name, std::string_view alias, std::string& text);
Option Text(std::string_view name, std::string_view alias, std::optional<std::string>& text);

// Reads the arguments by the convention, applying each option in turn; returns the operands.
// Throws UsageError.
std::vector<std::string> ParseArguments(std::span<const std::string_view> arguments,
                                        std::span<const Option> options);

// "vortaniq convert: unknown option --bogus (try --help)" on `errors`, the message's bytes as
// Printable shows them. Returns the exit status of bad arguments.
ExitStatus ReportUsageError(std::FILE* errors, std::string_view command, std::string_view message);

}  // namespace vortaniq::cli
