#include "cli/arguments.h"

#include <optional>

#include "cli/printable.h"

namespace vortaniq::cli {
namespace {

const Option* Find(std::span<const Option> options, std::string_view name) {
  for (const Option& option : options) {
    if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
  }
  return nullptr;
}

bool IsOperand(std::string_view argument) { return argument.size() < 2 || argument[0] != '-'; }

}  // namespace

Option Flag(std::string_view name, std::string_view alias, bool& flag) {
  return {name, alias, Takes::kNothing, [&flag](std::string_view /*none*/) { flag = true; }};
}

Option Text(std::string_view name, std::string_view alias, std::string& text) {
  return {name, alias, Takes::kValue, [&text](std::string_view value) { text = value; }};
}

Option Text(std::string_view name, std::string_view alias, std::optional<std::string>& text) {
  return {name, alias, Takes::kValue, [&text](std::string_view value) { text = value; }};
}

std::vector<std::string> ParseArguments(std::span<const std::string_view> arguments,
                                        std::span<const Option> options) {
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument == "--") {
      operands.insert(operands.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      arguments.end());
      break;
    }
    if (IsOperand(argument)) {
      operands.emplace_back(argument);
      continue;
    }
    std::optional<std::string_view> inline_value;
    if (const std::size_t equals = argument.find('=');
        argument.starts_with("--") && equals != std::string_view::npos) {
      inline_value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    const Option* option = Find(options, argument);
    if (option == nullptr) throw UsageError{"unknown option " + std::string(argument)};
    if (option->takes == Takes::kNothing) {
      if (inline_value) throw UsageError{std::string(argument) + " takes no value"};
      option->apply({});
      continue;
    }
    if (!inline_value) {
      if (i + 1 == arguments.size()) throw UsageError{std::string(argument) + " needs a value"};
      inline_value = arguments[++i];
    }
    option->apply(*inline_value);
  }
  return operands;
}

ExitStatus ReportUsageError(std::FILE* errors, std::string_view command, std::string_view message) {
  std::fprintf(errors, "vortaniq %s: %s (try --help)\n", Printable(command).c_str(),
               Printable(message).c_str());
  return ExitStatus::kUsage;
}

}  // namespace vortaniq::cli
