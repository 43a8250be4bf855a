#include <gtest/gtest.h>

#include "dialogue/error_reporting.h"

namespace vortaniq {
namespace {

// The texts that are easy to get wrong: the misspellings users know them by, the numbers that
// share a text, and the ranges without a text of their own; and the texts of the failures the
// program raises.
TEST(ErrorMessages, TextsByNumber) {
  ProgramState state;
  LoadErrorMessages(state);
  struct Row {
    int number;
    const char* text;
  };
  const Row rows[] = {
      {1, "NEXT without FOR"},
      {5, "Illegal function call ***"},
      {13, "type mismatch"},
      {15, "String to long"},
      {18, "Undefined user function"},
      {21, "Unprintable error"},
      {26, "FOR without NEXT2"},
      {28, "Unprintable error"},
      {30, "WEND without WHILE"},
      {31, "Undefined user function"},
      {49, "Undefined user function"},
      {50, "Field overflow"},
      {56, "Unprintable error"},
      {58, "File already exists"},
      {59, "Undefined user function"},
      {60, "Undefined user function"},
      {62, "Input past end"},
      {65, "Unprintable error"},
      {67, "To many files"},
      {68, "Device Unavailable"},
      {75, "Path/file access error"},
      {76, "Path not Found"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript out of range"},
      {14, "Out of string space"},
      {52, "Bad file number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {57, "Device I/O error"},
      {61, "Disk full"},
      {64, "Bad file name"},
      {70, "Disk write protected"},
      {71, "Disk not ready"},
      {72, "Disk media error"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(state.ErrorMessageTable[static_cast<std::size_t>(row.number)], row.text);
  }
  EXPECT_EQ(state.ErrorMessageTable[0], "");
}

}  // namespace
}  // namespace vortaniq
