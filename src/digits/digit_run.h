#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Runs of decimal digits in a text: the digit test, the plain loop over a run, and the same
// for eight bytes at once on the readers' hot paths.
namespace vortaniq::digits {

constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The digits from p on, at most `most` of them, appended to value (ten times the value so far
// plus the digit, for each): their count. Reads no byte beyond the first that is no digit or
// the `most`th.
constexpr int DigitRun(const char* p, int most, std::uint64_t& value) {
  int count = 0;
  while (count < most && IsDigit(p[count])) {
    value = value * 10 + static_cast<std::uint64_t>(p[count++] - '0');
  }
  return count;
}

// The digits that begin the eight bytes at p (all eight readable): their count (0 to 8), and
// their value in `value` (left as it was when there is none). What DigitRun(p, 8, value) gives
// from a value of 0, without a branch on each digit.
[[gnu::always_inline]] inline int EightDigits(const char* p, std::uint64_t& value) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kZeros = 0x3030303030303030U;
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    // The high bit of a byte is set where the byte is below '0' (subtracting '0' wraps) or above
    // '9' (adding 0x46 passes 0x7F, or wraps from 0xBA on, where subtracting '0' leaves the high
    // bit set). Only at or behind the first byte that is no digit can a lane borrow or carry.
    const std::uint64_t not_digits =
        ((word + 0x4646464646464646U) | (word - kZeros)) & 0x8080808080808080U;
    const int count = std::countr_zero(not_digits) / 8;  // 8 when every byte is a digit
    if (count == 0) return 0;
    // The digits moved to the top, zeros below them (the first digit is the lowest byte), and
    // combined in pairs, fours and eights: each multiplication adds ten (100, 10000) times a
    // lane to the lane above it.
    std::uint64_t lanes = (word - kZeros) << (8 * (8 - count));
    lanes = ((lanes * (1 + (10U << 8))) >> 8) & 0x00FF00FF00FF00FFU;
    lanes = ((lanes * (1 + (100U << 16))) >> 16) & 0x0000FFFF0000FFFFU;
    value = (lanes * (1 + (10000ULL << 32))) >> 32;
    return count;
  } else {
    std::uint64_t run = 0;
    const int count = DigitRun(p, 8, run);
    if (count != 0) value = run;
    return count;
  }
}

}  // namespace vortaniq::digits
