#include <gtest/gtest.h>

#include "dialogue/error_reporting.h"

namespace vortaniq {
namespace {

// The texts that are easy to get wrong: the misspellings users know them by, the numbers that
// share a text, and the ranges without a text of their own.
TEST(ErrorMessages, TextsByNumber) {
  ProgramState state;
  LoadErrorMessages(state);
  struct Row {
    int number;
    const char* text;
  };
  const Row rows[] = {
      {1, "NEXT without FOR"},         {5, "Illegal function call ***"},
      {13, "type mismatch"},           {15, "String to long"},
      {18, "Undefined user function"}, {21, "Unprintable error"},
      {26, "FOR without NEXT2"},       {28, "Unprintable error"},
      {30, "WEND without WHILE"},      {31, "Undefined user function"},
      {49, "Undefined user function"}, {50, "Field overflow"},
      {56, "Unprintable error"},       {58, "File already exists"},
      {59, "Undefined user function"}, {60, "Undefined user function"},
      {62, "Input past end"},          {65, "Unprintable error"},
      {67, "To many files"},           {68, "Device Unavailable"},
      {75, "Path/file access error"},  {76, "Path not Found"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(state.ErrorMessageTable[static_cast<std::size_t>(row.number)], row.text);
  }
  EXPECT_EQ(state.ErrorMessageTable[0], "");
}

}  // namespace
}  // namespace vortaniq
