#include "digits/powers_of_ten.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace vortaniq::digits {
namespace {

// Each power ten times the one before it, up to the last that the type holds.
template <typename Number>
void ExpectEveryPowerUpToTheLast(std::size_t count) {
  const auto& powers = kPowersOfTen<Number>;
  ASSERT_EQ(powers.size(), count);
  EXPECT_EQ(powers[0], Number{1});
  for (std::size_t k = 1; k < powers.size(); ++k) EXPECT_EQ(powers[k], powers[k - 1] * 10) << k;
  EXPECT_GT(powers.back(), std::numeric_limits<Number>::max() / 10);
}

TEST(PowersOfTenTest, IntegersGoAsFarAsTheyHold) {
  ExpectEveryPowerUpToTheLast<std::int64_t>(19);
  ExpectEveryPowerUpToTheLast<std::uint64_t>(20);
  ExpectEveryPowerUpToTheLast<std::uint32_t>(10);
}

// The doubles are the nearest doubles to the decimal powers, which up to 10^22 are the powers
// themselves.
TEST(PowersOfTenTest, DoublesAreTheDecimalPowersUpTo10To22) {
  const auto& powers = kPowersOfTen<double>;
  ASSERT_EQ(powers.size(), 23u);
  for (std::size_t k = 0; k < powers.size(); ++k) {
    const std::string decimal = "1e" + std::to_string(k);
    EXPECT_EQ(powers[k], std::strtod(decimal.c_str(), nullptr)) << decimal;
  }
}

}  // namespace
}  // namespace vortaniq::digits
