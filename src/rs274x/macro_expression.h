#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vortaniq::rs274x {

// One step of a compiled macro expression, in postfix order.
struct ExpressionOp {
  enum class Kind : unsigned char {
    kNumber,
    kVariable,
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kNegate
  };
  Kind kind = Kind::kNumber;
  int variable = 0;     // kVariable: n of $n
  double number = 0.0;  // kNumber
};

// Compiles an arithmetic expression of an aperture macro (numbers, $n, + - x X /, unary + and -,
// parentheses; blanks are skipped) and appends its steps to `ops`. On a syntax fault it returns
// false with `error` set and `ops` as it was. Throws GerberLimitError for an expression longer
// than kMaxExpressionBytes, nested deeper than kMaxExpressionDepth or naming a variable above
// kMaxMacroVariable.
bool CompileExpression(std::string_view text, int line, std::vector<ExpressionOp>& ops,
                       std::string& error);

// The value of compiled steps; variables[n] is $n (a variable not given is 0). `stack` is
// scratch space.
[[nodiscard]] double EvaluateExpression(std::span<const ExpressionOp> ops,
                                        std::span<const double> variables,
                                        std::vector<double>& stack);

}  // namespace vortaniq::rs274x
