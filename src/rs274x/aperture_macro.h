#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rs274x/macro_expression.h"

namespace vortaniq::rs274x {

class Warner;

// An %AM macro, compiled: its statements in order, each a primitive (code and parameter
// expressions) or an assignment ($n = expression).
class ApertureMacro {
 public:
  struct Statement {
    bool assignment = false;
    int code = 0;  // the primitive code, or n of the assigned $n
    std::uint32_t first_parameter = 0;
    std::uint32_t parameter_count = 0;
    int line = 0;
  };

  ApertureMacro(std::string name, int line) : name_(std::move(name)), line_(line) {}

  // One "*"-ended word of the body. A word it cannot read is left out with a warning.
  // `operation_budget` counts the compiled steps of all macros (kMaxMacroOperations).
  void AddStatement(std::string_view word, int line, const Warner& warner,
                    std::size_t& operation_budget);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int line() const { return line_; }
  [[nodiscard]] std::span<const Statement> statements() const { return statements_; }
  [[nodiscard]] std::span<const ExpressionOp> Parameter(std::uint32_t index) const {
    return std::span(ops_).subspan(bounds_[index], bounds_[index + 1] - bounds_[index]);
  }

 private:
  bool AddExpression(std::string_view text, int line, const Warner& warner, std::string_view word);

  std::string name_;
  int line_;
  std::vector<Statement> statements_;
  std::vector<ExpressionOp> ops_;
  std::vector<std::uint32_t> bounds_ = {0};  // parameter k is ops_[bounds_[k], bounds_[k + 1])
};

}  // namespace vortaniq::rs274x
