#include "platform/terminal_keys.h"

#include <charconv>

namespace vortaniq {
namespace {

// Longer sequences are not waited for to their end.
constexpr std::size_t kLongestSequence = 16;

// Scan codes of the PC keyboard.
constexpr unsigned char kUnknown = 0;
constexpr unsigned char kShiftTab = 15;
constexpr unsigned char kF1 = 59;
constexpr unsigned char kHome = 71;
constexpr unsigned char kUp = 72;
constexpr unsigned char kPageUp = 73;
constexpr unsigned char kLeft = 75;
constexpr unsigned char kRight = 77;
constexpr unsigned char kEnd = 79;
constexpr unsigned char kDown = 80;
constexpr unsigned char kPageDown = 81;
constexpr unsigned char kInsert = 82;
constexpr unsigned char kDelete = 83;
constexpr unsigned char kF11 = 133;
constexpr unsigned char kF12 = 134;

unsigned char FunctionKey(int number) {  // F1..F10
  return static_cast<unsigned char>(kF1 + number - 1);
}

bool IsFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

// The key named by the last byte of a cursor-key sequence ("[A", "OA", "[1;5A").
unsigned char CursorKey(char final_byte) {
  switch (final_byte) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'P':
      return FunctionKey(1);
    case 'Q':
      return FunctionKey(2);
    case 'R':
      return FunctionKey(3);
    case 'S':
      return FunctionKey(4);
    case 'Z':
      return kShiftTab;
    default:
      return kUnknown;
  }
}

// The key of a "[<number>~" sequence; a modifier after ";" does not change the key.
unsigned char TildeKey(std::string_view parameters) {
  int number = 0;
  const auto [end, error] =
      std::from_chars(parameters.data(), parameters.data() + parameters.size(), number);
  if (error != std::errc{} || (end != parameters.data() + parameters.size() && *end != ';')) {
    return kUnknown;
  }
  switch (number) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kInsert;
    case 3:
      return kDelete;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPageUp;
    case 6:
      return kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(number - 11);
    case 23:
      return kF11;
    case 24:
      return kF12;
    default:
      return kUnknown;
  }
}

}  // namespace

bool EscapeSequenceComplete(std::string_view after_escape) {
  if (after_escape.empty()) return false;
  if (after_escape.size() >= kLongestSequence) return true;
  switch (after_escape[0]) {
    case '[':
      // The Linux console sends F1..F5 as "[[A".."[[E".
      if (after_escape.size() >= 2 && after_escape[1] == '[') return after_escape.size() == 3;
      return after_escape.size() >= 2 && IsFinalByte(after_escape.back());
    case 'O':
      return after_escape.size() == 2;
    default:
      return true;  // ESC and one key: the key pressed with Alt
  }
}

unsigned char ExtendedKeyCode(std::string_view after_escape) {
  if (after_escape.size() < 2) return kUnknown;
  const char final_byte = after_escape.back();
  if (after_escape[0] == 'O') return CursorKey(final_byte);
  if (after_escape[0] != '[') return kUnknown;
  if (after_escape[1] == '[') {
    return final_byte >= 'A' && final_byte <= 'E' ? FunctionKey(final_byte - 'A' + 1) : kUnknown;
  }
  if (final_byte == '~') return TildeKey(after_escape.substr(1, after_escape.size() - 2));
  return CursorKey(final_byte);
}

}  // namespace vortaniq
