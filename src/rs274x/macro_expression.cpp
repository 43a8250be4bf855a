#include "rs274x/macro_expression.h"

#include <charconv>

#include "digits/digit_run.h"
#include "rs274x/gerber_limit_error.h"
#include "rs274x/limits.h"

namespace vortaniq::rs274x {
namespace {

using digits::IsDigit;
using Kind = ExpressionOp::Kind;

// Recursive descent: expression = term {(+|-) term}; term = factor {(x|X|/) factor};
// factor = (+|-) factor | ( expression ) | number | $n.
class ExpressionCompiler {
 public:
  ExpressionCompiler(std::string_view text, int line, std::vector<ExpressionOp>& ops)
      : text_(text), line_(line), ops_(ops) {}

  bool Compile(std::string& error) {
    const bool ok = Expression(0) && AtEnd();
    if (!ok) error = error_.empty() ? "unexpected text in a macro expression" : error_;
    return ok;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ == text_.size();
  }
  char Peek() {
    SkipBlanks();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  void Deeper(int depth) const {
    if (depth >= kMaxExpressionDepth) {
      throw GerberLimitError(
          line_, "macro expression nested deeper than " + std::to_string(kMaxExpressionDepth));
    }
  }
  bool Fail(const char* message) {
    if (error_.empty()) error_ = message;
    return false;
  }

  // `depth` counts the parentheses and unary signs around the text being read.
  bool Expression(int depth) {
    if (!Term(depth)) return false;
    for (char c = Peek(); c == '+' || c == '-'; c = Peek()) {
      ++pos_;
      if (!Term(depth)) return false;
      ops_.push_back({c == '+' ? Kind::kAdd : Kind::kSubtract});
    }
    return true;
  }

  bool Term(int depth) {
    if (!Factor(depth)) return false;
    for (char c = Peek(); c == 'x' || c == 'X' || c == '/'; c = Peek()) {
      ++pos_;
      if (!Factor(depth)) return false;
      ops_.push_back({c == '/' ? Kind::kDivide : Kind::kMultiply});
    }
    return true;
  }

  bool Factor(int depth) {
    Deeper(depth);
    const char c = Peek();
    if (c == '+' || c == '-') {
      ++pos_;
      if (!Factor(depth + 1)) return false;
      if (c == '-') ops_.push_back({Kind::kNegate});
      return true;
    }
    if (c == '(') {
      ++pos_;
      if (!Expression(depth + 1)) return false;
      if (Peek() != ')') return Fail("a \"(\" without its \")\" in a macro expression");
      ++pos_;
      return true;
    }
    if (c == '$') {
      ++pos_;
      const std::size_t digits_start = pos_;
      while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
      if (pos_ == digits_start) return Fail("\"$\" without a variable number");
      int variable = 0;
      const auto [end, ec] =
          std::from_chars(text_.data() + digits_start, text_.data() + pos_, variable);
      if (ec != std::errc() || variable > kMaxMacroVariable) {
        throw GerberLimitError(line_, "macro variable above $" + std::to_string(kMaxMacroVariable));
      }
      ops_.push_back({Kind::kVariable, variable});
      return true;
    }
    if (IsDigit(c) || c == '.') {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && (IsDigit(text_[pos_]) || text_[pos_] == '.')) ++pos_;
      double number = 0.0;
      const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, number);
      if (ec != std::errc() || end != text_.data() + pos_) return Fail("a malformed number");
      ops_.push_back({Kind::kNumber, 0, number});
      return true;
    }
    return Fail(c == '\0' ? "a macro expression ends too soon"
                          : "unexpected character in a macro expression");
  }

  std::string_view text_;
  int line_;
  std::vector<ExpressionOp>& ops_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

bool CompileExpression(std::string_view text, int line, std::vector<ExpressionOp>& ops,
                       std::string& error) {
  if (text.size() > kMaxExpressionBytes) {
    throw GerberLimitError(
        line, "macro expression longer than " + std::to_string(kMaxExpressionBytes) + " bytes");
  }
  const std::size_t before = ops.size();
  ExpressionCompiler compiler(text, line, ops);
  if (compiler.Compile(error)) return true;
  ops.resize(before);
  return false;
}

double EvaluateExpression(std::span<const ExpressionOp> ops, std::span<const double> variables,
                          std::vector<double>& stack) {
  stack.clear();
  for (const ExpressionOp& op : ops) {
    switch (op.kind) {
      case Kind::kNumber:
        stack.push_back(op.number);
        continue;
      case Kind::kVariable: {
        const auto index = static_cast<std::size_t>(op.variable);
        stack.push_back(index < variables.size() ? variables[index] : 0.0);
        continue;
      }
      case Kind::kNegate:
        stack.back() = -stack.back();
        continue;
      default:
        break;
    }
    const double right = stack.back();
    stack.pop_back();
    double& left = stack.back();
    switch (op.kind) {
      case Kind::kAdd:
        left += right;
        break;
      case Kind::kSubtract:
        left -= right;
        break;
      case Kind::kMultiply:
        left *= right;
        break;
      default:
        left /= right;
        break;
    }
  }
  return stack.empty() ? 0.0 : stack.back();
}

}  // namespace vortaniq::rs274x
