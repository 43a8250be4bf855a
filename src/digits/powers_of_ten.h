#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace vortaniq::digits {

// How many powers of ten, from 10^0 on, a number type holds exactly: 10^k = 5^k * 2^k is exact
// in a floating-point type while 5^k fits its mantissa (10^22 in a double).
template <typename Number>
inline constexpr std::size_t kExactPowerCount = [] {
  using Limits = std::numeric_limits<Number>;
  if constexpr (Limits::is_integer) {
    return static_cast<std::size_t>(Limits::digits10) + 1;
  } else {
    static_assert(Limits::digits < 64);
    std::size_t count = 0;
    for (std::uint64_t five = 1; five < std::uint64_t{1} << Limits::digits; five *= 5) ++count;
    return count;
  }
}();

// 10^0, 10^1, ... as far as the type holds them exactly (to 10^18 in std::int64_t, to 10^19 in
// std::uint64_t, to 10^22 in double).
template <typename Number>
inline constexpr std::array<Number, kExactPowerCount<Number>> kPowersOfTen = [] {
  std::array<Number, kExactPowerCount<Number>> powers{};
  Number power = 1;
  for (std::size_t k = 0; k < powers.size(); ++k) {
    powers[k] = power;
    if (k + 1 < powers.size()) power *= 10;
  }
  return powers;
}();

}  // namespace vortaniq::digits
