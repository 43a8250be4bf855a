#include "gerber/coordinate_block.h"

#include <cstddef>

#include "platform/ascii.h"
#include "text/text_ops.h"
#include "text/text_value.h"

namespace vortaniq {
namespace {

// Coordinates of up to nine digits, and operation codes of up to four, take the shorter way:
// their values are exact integers, as the general rules read them too.
constexpr std::size_t kMostCoordinateDigits = 9;
constexpr std::size_t kMostCodeDigits = 4;

// The run of 1 to `most` digits at `p`, which moves behind it; false when there is no such run
// (no digit, or more than `most` of them).
[[gnu::always_inline]] inline bool TakeDigits(const char*& p, const char* end, std::size_t most,
                                              std::uint32_t& value) {
  const char* const first = p;
  std::uint64_t number = 0;  // wraps for a run far too long, which is refused below
  for (; p != end; ++p) {
    const auto digit = static_cast<unsigned char>(*p - '0');
    if (digit > 9) break;
    number = number * 10 + digit;
  }
  const auto count = static_cast<std::size_t>(p - first);
  value = static_cast<std::uint32_t>(number);
  return count != 0 && count <= most;
}

// The plain block, or false (with `block` unusable) for every other line.
[[gnu::always_inline]] inline bool ReadPlainBlock(std::string_view line, float divisor,
                                                  CoordinateBlock& block) {
  const char* p = line.data();
  const char* const end = p + line.size();
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t op = 0;
  if (p != end && *p == 'X') {
    ++p;
    if (!TakeDigits(p, end, kMostCoordinateDigits, x)) return false;
    block.has_x = true;
  }
  if (p != end && *p == 'Y') {
    ++p;
    if (!TakeDigits(p, end, kMostCoordinateDigits, y)) return false;
    block.has_y = true;
  }
  if (!block.has_x && !block.has_y) return false;
  if (p != end && *p == 'D') {
    ++p;
    if (!TakeDigits(p, end, kMostCodeDigits, op)) return false;
    block.has_op = true;
  }
  if (end - p != 1 || *p != '*') return false;
  // The same arithmetic as the general rules, in the same order.
  const auto scale = static_cast<double>(divisor);
  if (block.has_y) block.y = ToSingle(static_cast<double>(y) / scale);
  if (block.has_x) block.x = ToSingle(static_cast<double>(x) / scale);
  // A code of four digits is its own nearest integer, in the range: what ToInteger gives.
  if (block.has_op) block.op = static_cast<std::int16_t>(op);
  return true;
}

}  // namespace

CoordinateBlock ReadCoordinateBlockByTheRules(std::string_view line, float divisor) {
  CoordinateBlock block;
  block.has_x = !line.empty() && line.front() == 'X';
  const int y_pos = block.has_x ? FindText(2, line, "Y") : 1;
  const int search_from = y_pos != 0 ? y_pos : 2;
  int end_pos = FindText(search_from, line, "D");
  block.has_op = end_pos != 0;
  if (!block.has_op) end_pos = FindText(search_from, line, "*");
  if (end_pos == 0) end_pos = TextLength(line) + 1;
  const auto scale = static_cast<double>(divisor);
  if (y_pos != 0) {
    block.has_y = true;
    block.y = ToSingle(TextValue(MidText(line, y_pos + 1, end_pos - y_pos - 1)) / scale);
  }
  if (block.has_x) {
    const int x_end = y_pos != 0 ? y_pos : end_pos;
    block.x = ToSingle(TextValue(MidText(line, 2, x_end - 2)) / scale);
  }
  if (block.has_op) block.op = ToInteger(TextValue(MidText(line, end_pos + 1)));
  return block;
}

CoordinateBlock ReadCoordinateBlock(std::string_view line, float divisor) {
  CoordinateBlock block;
  if (ReadPlainBlock(line, divisor, block)) return block;
  return ReadCoordinateBlockByTheRules(line, divisor);
}

}  // namespace vortaniq
