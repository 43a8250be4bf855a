#include "rs274x/aperture_macro.h"

#include <charconv>

#include "rs274x/gerber_limit_error.h"
#include "rs274x/limits.h"
#include "rs274x/number_text.h"
#include "rs274x/warner.h"

namespace vortaniq::rs274x {
bool ApertureMacro::AddExpression(std::string_view text, int line, const Warner& warner,
                                  std::string_view word) {
  std::string error;
  if (!CompileExpression(text, line, ops_, error)) {
    warner.Warn(line, word, error + "; the macro statement is left out");
    return false;
  }
  bounds_.push_back(static_cast<std::uint32_t>(ops_.size()));
  return true;
}

void ApertureMacro::AddStatement(std::string_view word, int line, const Warner& warner,
                                 std::size_t& operation_budget) {
  const std::string_view text = Trimmed(word);
  if (text.empty()) return;
  if (statements_.size() >= kMaxMacroStatements) {
    throw GerberLimitError(
        line, "aperture macro of more than " + std::to_string(kMaxMacroStatements) + " statements");
  }
  const std::size_t ops_before = ops_.size();
  const std::size_t bounds_before = bounds_.size();
  Statement statement;
  statement.line = line;
  statement.first_parameter = static_cast<std::uint32_t>(bounds_.size() - 1);
  if (text.front() == '$') {
    const std::size_t equals = text.find('=');
    int variable = 0;
    const auto [end, ec] =
        std::from_chars(text.data() + 1, text.data() + std::min(equals, text.size()), variable);
    if (equals == std::string_view::npos || ec != std::errc() ||
        Trimmed(std::string_view(end, static_cast<std::size_t>(text.data() + equals - end)))
                .size() != 0 ||
        variable < 1) {
      warner.Warn(line, word, "unreadable macro variable assignment; left out");
      return;
    }
    if (variable > kMaxMacroVariable) {
      throw GerberLimitError(line, "macro variable above $" + std::to_string(kMaxMacroVariable));
    }
    if (!AddExpression(text.substr(equals + 1), line, warner, word)) return;
    statement.assignment = true;
    statement.code = variable;
    statement.parameter_count = 1;
  } else {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), statement.code);
    if (ec != std::errc()) {
      warner.Warn(line, word, "unreadable macro statement; left out");
      return;
    }
    if (statement.code == 0) return;  // a comment
    std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
    rest = Trimmed(rest);
    if (!rest.empty() && rest.front() != ',') {
      warner.Warn(line, word, "unreadable macro primitive; left out");
      return;
    }
    while (!rest.empty()) {
      rest.remove_prefix(1);  // the ","
      const std::size_t comma = rest.find(',');
      if (comma == std::string_view::npos && Trimmed(rest).empty()) break;  // a "," at the end
      if (!AddExpression(rest.substr(0, comma), line, warner, word)) {
        ops_.resize(ops_before);
        bounds_.resize(bounds_before);
        return;
      }
      ++statement.parameter_count;
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma);
    }
  }
  operation_budget += ops_.size() - ops_before + 1;
  if (operation_budget > kMaxMacroOperations) {
    throw GerberLimitError(line, "aperture macros of more than " +
                                     std::to_string(kMaxMacroOperations) + " operations");
  }
  statements_.push_back(statement);
}

}  // namespace vortaniq::rs274x
