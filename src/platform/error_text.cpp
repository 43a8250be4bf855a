#include "platform/error_text.h"

namespace vortaniq {
namespace {

// The texts by error number, also of those the program never raises; the numbers missing here
// (31 to 49, 59 and 60) read "Undefined user function".
struct NumberedText {
  std::int16_t number;
  const char* text;
};
constexpr NumberedText kErrorTexts[] = {
    {1, "NEXT without FOR"},
    {2, "Syntax error"},
    {3, "Return without GOSUB"},
    {4, "Out of data"},
    {5, "Illegal function call ***"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {8, "Undefined line"},
    {9, "Subscript out of range"},
    {10, "Duplicate definition"},
    {11, "Division by zero"},
    {12, "Illegal direct"},
    {13, "type mismatch"},
    {14, "Out of string space"},
    {15, "String to long"},
    {16, "String formula too complex"},
    {17, "Can't continue"},
    {18, "Undefined user function"},
    {19, "No RESUME"},
    {20, "Resume without error"},
    {21, "Unprintable error"},
    {22, "Missing operand"},
    {23, "Line buffer overflow"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {26, "FOR without NEXT2"},
    {27, "Out of paper"},
    {28, "Unprintable error"},
    {29, "WHILE without WEND"},
    {30, "WEND without WHILE"},
    {50, "Field overflow"},
    {51, "Internal error"},
    {52, "Bad file number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {56, "Unprintable error"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {65, "Unprintable error"},
    {66, "Direct statement in file"},
    {67, "To many files"},
    {68, "Device Unavailable"},
    {69, "Communication buffer overflow"},
    {70, "Disk write protected"},
    {71, "Disk not ready"},
    {72, "Disk media error"},
    {73, "Not defined"},
    {74, "Rename across disks"},
    {75, "Path/file access error"},
    {76, "Path not Found"},
};
constexpr const char* kUndefinedFunction = "Undefined user function";
constexpr std::int16_t kLastNumbered = 76;

}  // namespace

std::string_view ErrorText(std::int16_t number) {
  if (number < 1 || number > kLastNumbered) return "Unprintable error";
  for (const NumberedText& entry : kErrorTexts) {
    if (entry.number == number) return entry.text;
  }
  return kUndefinedFunction;
}

std::string ErrorDescription(std::int16_t number) {
  return std::string(ErrorText(number)) + " (error " + std::to_string(number) + ")";
}

}  // namespace vortaniq
