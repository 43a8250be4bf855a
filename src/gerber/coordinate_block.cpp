#include "gerber/coordinate_block.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/ascii.h"
#include "text/short_copy.h"
#include "text/text_ops.h"
#include "text/text_value.h"

namespace vortaniq {
namespace {

// Coordinates of up to eight digits, and operation codes of up to four, take the shorter way:
// their values are exact integers, as the general rules read them too.
constexpr std::size_t kMostCoordinateDigits = 8;
constexpr std::size_t kMostCodeDigits = 4;
// The longest plain block: "X", 8 digits, "Y", 8 digits, "D", 4 digits and "*".
constexpr std::size_t kLongestPlainBlock = 24;

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

// The run of digits at `at`, with 8 readable bytes from there: its length, up to 8, and its
// value. The eight bytes are looked at together (on a little-endian machine, the first in the
// lowest byte): a byte is no digit when adding 0x46 or subtracting 0x30 sets its high bit (or it
// is set already), and the lowest such byte ends the run, whatever carries it passes on to the
// bytes above it. The digits are then combined in pairs, fours and the eight.
[[gnu::always_inline]] inline std::size_t DigitRun(const char* at, std::uint32_t& value) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  const std::uint64_t not_digit =
      ((word + kEachByte * 0x46) | (word - kEachByte * 0x30) | word) & (kEachByte * 0x80);
  const auto count = static_cast<std::size_t>(std::countr_zero(not_digit)) / 8;
  // The run's digit values at the end of the word, behind zeros.
  const std::uint64_t run = count == 8 ? word : word & ((std::uint64_t{1} << (8 * count)) - 1);
  std::uint64_t digits = (run & (kEachByte * 0x0F)) << (8 * (8 - count) & 63);
  digits = (digits * 2561) >> 8 & 0x00FF00FF00FF00FFULL;
  digits = (digits * 6553601) >> 16 & 0x0000FFFF0000FFFFULL;
  value = static_cast<std::uint32_t>((digits * 42949672960001ULL) >> 32);
  return count;
}

// Takes the run of 1 to `most` digits at text[i], moving i behind it; false when there is none,
// or a longer one (also one of more than 8 digits: a digit follows the eight).
[[gnu::always_inline]] inline bool TakeDigits(const char* text, std::size_t& i, std::size_t most,
                                              std::uint32_t& value) {
  const std::size_t count = DigitRun(text + i, value);
  i += count;
  return count != 0 && count <= most && !IsDigit(text[i]);
}

// The plain block, or false (with `block` unusable) for every other line.
[[gnu::always_inline]] inline bool ReadPlainBlock(std::string_view line, float divisor,
                                                  CoordinateBlock& block) {
  if constexpr (std::endian::native != std::endian::little) return false;
  if (line.size() > kLongestPlainBlock) return false;
  // The line behind zeros, so that every run can be looked at eight bytes at a time.
  char text[kLongestPlainBlock + 16] = {};
  CopyShort(text, line.data(), line.size());
  std::size_t i = 0;
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t op = 0;
  if (text[i] == 'X') {
    if (!TakeDigits(text, ++i, kMostCoordinateDigits, x)) return false;
    block.has_x = true;
  }
  if (text[i] == 'Y') {
    if (!TakeDigits(text, ++i, kMostCoordinateDigits, y)) return false;
    block.has_y = true;
  }
  if (!block.has_x && !block.has_y) return false;
  if (text[i] == 'D') {
    if (!TakeDigits(text, ++i, kMostCodeDigits, op)) return false;
    block.has_op = true;
  }
  if (text[i] != '*' || i + 1 != line.size()) return false;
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
