#include "text/decimal_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vortaniq::decimal {
namespace {

std::string Text(const FixedDigits& digits) {
  return std::string(digits.integer, static_cast<std::size_t>(digits.integer_count)) + "." +
         std::string(digits.fraction, static_cast<std::size_t>(digits.fraction_count));
}

// The integer computation must give exactly the digits of the 16-digit rule wherever it is used.
void ExpectBothRoundingsAgree(float magnitude, int decimals) {
  FixedDigits fast{};
  FixedDigits exact{};
  ASSERT_TRUE(RoundToDecimalsFast(magnitude, decimals, fast));
  RoundToDecimalsExact(magnitude, decimals, exact);
  ASSERT_EQ(Text(fast), Text(exact))
      << "magnitude " << magnitude << " (bits 0x" << std::hex
      << std::bit_cast<std::uint32_t>(magnitude) << std::dec << "), decimals " << decimals;
}

TEST(DecimalDigitsTest, FastRoundingAgreesWithTheSixteenDigitRuleOnRandomSingles) {
  std::mt19937 random(20240611);
  // Every bit pattern below 10^9, so all exponents are met, subnormals included.
  const auto largest = std::bit_cast<std::uint32_t>(std::nextafter(1e9f, 0.0f));
  std::uniform_int_distribution<std::uint32_t> bits(0, largest);
  for (int i = 0; i < 200000; ++i) {
    const float magnitude = std::bit_cast<float>(bits(random));
    ExpectBothRoundingsAgree(magnitude, i % 9);
  }
}

// Singles next to the halves of the last decimal, and the halves themselves where a single
// holds them exactly, are where a wrong rounding would show.
TEST(DecimalDigitsTest, FastRoundingAgreesNextToHalves) {
  std::mt19937 random(7);
  const double scale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  for (int decimals = 0; decimals <= 8; ++decimals) {
    std::uniform_int_distribution<std::int64_t> units(
        0, static_cast<std::int64_t>(1e9 * scale[decimals]) - 1);
    for (int i = 0; i < 20000; ++i) {
      const std::int64_t unit = i < 2000 ? i : units(random);
      const auto half = static_cast<float>((static_cast<double>(unit) + 0.5) / scale[decimals]);
      if (!(half < 1e9f)) continue;
      ExpectBothRoundingsAgree(half, decimals);
      ExpectBothRoundingsAgree(std::nextafter(half, 0.0f), decimals);
      ExpectBothRoundingsAgree(std::nextafter(half, 1e9f), decimals);
    }
  }
}

TEST(DecimalDigitsTest, FastRoundingAgreesAtTheEdges) {
  const std::vector<float> magnitudes = {0.0f,
                                         std::numeric_limits<float>::denorm_min(),
                                         std::numeric_limits<float>::min(),
                                         0.5f,
                                         1.0f,
                                         0.125f,
                                         2.675f,
                                         12.345f,
                                         16777215.0f,
                                         16777216.0f,
                                         16777218.0f,
                                         8388607.5f,
                                         std::nextafter(1e9f, 0.0f),
                                         5e-9f,
                                         4.9999997e-9f,
                                         5.0000004e-9f};
  for (const float magnitude : magnitudes) {
    for (int decimals = 0; decimals <= 8; ++decimals) ExpectBothRoundingsAgree(magnitude, decimals);
  }
}

TEST(DecimalDigitsTest, FastRoundingDeclinesWhatItCannotProve) {
  FixedDigits digits{};
  EXPECT_FALSE(RoundToDecimalsFast(1.0f, 9, digits));
  EXPECT_FALSE(RoundToDecimalsFast(1e9f, 2, digits));
  EXPECT_FALSE(RoundToDecimalsFast(std::numeric_limits<float>::infinity(), 0, digits));
}

TEST(DecimalDigitsTest, SixteenDigitsAndSignificantRounding) {
  const SixteenDigits third = SixteenDigitsOf(1.0f / 3.0f);
  EXPECT_EQ(std::string(third.digits, 16), "3333333432674408");
  EXPECT_EQ(third.exponent, -1);
  const SignificantDigits seven = RoundToSignificant(SixteenDigitsOf(0.01f), 7);  // .0099999997...
  EXPECT_EQ(std::string(seven.digits, 7), "1000000");
  EXPECT_EQ(seven.exponent, -2);
  const SignificantDigits twenty = RoundToSignificant(SixteenDigitsOf(0.1f), 20);
  EXPECT_EQ(std::string(twenty.digits, 20), "10000000149011610000");
}

}  // namespace
}  // namespace vortaniq::decimal
