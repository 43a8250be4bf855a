#include "rs274x/macro_expression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortaniq::rs274x {
namespace {

TEST(MacroExpressionTest, ArithmeticWithPrecedenceAndVariables) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"1+2x3", 7.0},    {"(1+2)x3", 9.0}, {"1+2X3", 7.0},     {"10-4-3", 3.0}, {"8/4/2", 1.0},
      {"2x-3", -6.0},    {"--1", 1.0},     {"-(1+2)", -3.0},   {"+4", 4.0},     {" 1 + 2 ", 3.0},
      {".5+1.", 1.5},    {"$1", 2.0},      {"-$1x$2", -10.0},  {"$2/$1", 2.5},  {"$3", 0.0},
      {"$1-$2x2", -8.0}, {"(($1))", 2.0},  {"1/0", 1.0 / 0.0},
  };
  const std::vector<double> variables = {0.0, 2.0, 5.0};  // $1 = 2, $2 = 5
  std::vector<double> stack;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ExpressionOp> ops;
    std::string error;
    ASSERT_TRUE(CompileExpression(c.text, 1, ops, error)) << error;
    EXPECT_EQ(EvaluateExpression(ops, variables, stack), c.value);
  }
}

TEST(MacroExpressionTest, SyntaxFaultsLeaveTheStepsAsTheyWere) {
  const char* const faults[] = {"", "1+", "(1", "1)", "$", "1..2", "abc", "1 2", "x3", "$-1"};
  for (const char* text : faults) {
    SCOPED_TRACE(text);
    std::vector<ExpressionOp> ops = {{ExpressionOp::Kind::kNumber, 0, 7.0}};
    std::string error;
    EXPECT_FALSE(CompileExpression(text, 1, ops, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ops.size(), 1u);
  }
}

}  // namespace
}  // namespace vortaniq::rs274x
