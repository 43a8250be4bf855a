#include "gerber/coordinate_block.h"

#include <cstdint>

#include "digits/digit_run.h"
#include "text/text_ops.h"
#include "text/text_value.h"

namespace vortaniq {
namespace {

using digits::IsDigit;

// A coordinate of up to seven digits, an operation code of up to four: exact integers, as the
// general rules read them too. Below eight, so that a run of eight read at once, which may go on
// behind them, is one too many.
constexpr int kMostCoordinateDigits = 7;
constexpr int kMostCodeDigits = 4;
static_assert(kMostCoordinateDigits < 8 && kMostCodeDigits < 8);

// The run of 1 to `most` digits at `p`, which moves behind it; false for no digit or more than
// `most`. With eight bytes left in the line they are read at once. Each way checks its own count:
// so compiled, the usual block takes fewer instructions than with one check after both.
[[gnu::always_inline]] inline bool TakeDigits(const char*& p, const char* end, int most,
                                              std::uint32_t& value) {
  std::uint64_t number = 0;
  if (end - p < 8) {
    const int count = digits::DigitRun(p, static_cast<int>(end - p), number);
    if (count == 0 || count > most) return false;
    p += count;
  } else {
    const int count = digits::EightDigits(p, number);
    if (count == 0 || count > most) return false;
    p += count;
  }
  value = static_cast<std::uint32_t>(number);
  return true;
}

// The plain block read into `pen`; false, with `pen` untouched, for every other line.
[[gnu::always_inline]] inline bool ReadPlainBlock(std::string_view line, float divisor,
                                                  PenState& pen) {
  const char* p = line.data();
  const char* const end = p + line.size();
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t op = 0;
  bool has_x = false;
  bool has_y = false;
  bool has_op = false;
  if (p != end && *p == 'X') {
    ++p;
    if (!TakeDigits(p, end, kMostCoordinateDigits, x)) return false;
    has_x = true;
  }
  if (p != end && *p == 'Y') {
    ++p;
    if (!TakeDigits(p, end, kMostCoordinateDigits, y)) return false;
    has_y = true;
  }
  if (!has_x && !has_y) return false;
  if (p != end && *p == 'D') {
    ++p;
    // "D01*", "D02*", "D03*": the usual end of a block, read without a loop.
    if (end - p == 3 && IsDigit(p[0]) && IsDigit(p[1]) && p[2] == '*') {
      op = static_cast<std::uint32_t>((p[0] - '0') * 10 + (p[1] - '0'));
      p += 2;
    } else if (!TakeDigits(p, end, kMostCodeDigits, op)) {
      return false;
    }
    has_op = true;
  }
  if (end - p != 1 || *p != '*') return false;
  // The same arithmetic as the general rules, in the same order.
  const auto scale = static_cast<double>(divisor);
  if (has_y) pen.y = ToSingle(static_cast<double>(y) / scale);
  if (has_x) pen.x = ToSingle(static_cast<double>(x) / scale);
  // A code of four digits is its own nearest integer, in the range: what ToInteger gives.
  if (has_op) pen.op = static_cast<std::int16_t>(op);
  return true;
}

}  // namespace

void ReadCoordinateBlockByTheRules(std::string_view line, float divisor, PenState& pen) {
  const bool has_x = !line.empty() && line.front() == 'X';
  const int y_pos = has_x ? FindText(2, line, "Y") : 1;
  const int search_from = y_pos != 0 ? y_pos : 2;
  int end_pos = FindText(search_from, line, "D");
  const bool has_op = end_pos != 0;
  if (!has_op) end_pos = FindText(search_from, line, "*");
  if (end_pos == 0) end_pos = TextLength(line) + 1;
  const auto scale = static_cast<double>(divisor);
  if (y_pos != 0) {
    pen.y = ToSingle(TextValue(MidText(line, y_pos + 1, end_pos - y_pos - 1)) / scale);
  }
  if (has_x) {
    const int x_end = y_pos != 0 ? y_pos : end_pos;
    pen.x = ToSingle(TextValue(MidText(line, 2, x_end - 2)) / scale);
  }
  if (has_op) pen.op = ToInteger(TextValue(MidText(line, end_pos + 1)));
}

void ReadCoordinateBlock(std::string_view line, float divisor, PenState& pen) {
  if (!ReadPlainBlock(line, divisor, pen)) ReadCoordinateBlockByTheRules(line, divisor, pen);
}

}  // namespace vortaniq
