// The numeric fields that scripts are made of are written by a fast path; here it is held to
// the field rules, with the digits taken from the general sixteen-digit rounding.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "text/decimal_digits.h"
#include "text/picture.h"

namespace vortaniq {
namespace {

// A field of `integers` positions and `decimals` decimals, laid out by the field rules, or ""
// when the value does not fit (the "%" forms, not compared here).
std::string FieldByTheRules(float value, int integers, int decimals, bool point) {
  decimal::FixedDigits digits{};
  decimal::RoundToDecimalsExact(std::fabs(value), decimals, digits);
  const bool negative = value < 0.0F;
  const int needed = digits.integer_count + (negative ? 1 : 0);
  if (needed > integers) return "";
  int blanks = integers - needed;
  const bool zero = digits.integer_count == 0 && blanks > 0;
  if (zero) --blanks;
  std::string text(static_cast<std::size_t>(blanks), ' ');
  if (negative) text += '-';
  if (zero) text += '0';
  text.append(digits.integer, static_cast<std::size_t>(digits.integer_count));
  if (point) {
    text += '.';
    text.append(digits.fraction, static_cast<std::size_t>(digits.fraction_count));
  }
  return text;
}

TEST(PictureFieldsAgree, WithTheFieldRulesOnManySingles) {
  struct Shape {
    const char* picture;
    int integers;
    int decimals;
    bool point;
  };
  // The script's fields, and every width of integer part and fraction the fast path takes, and
  // some it leaves to the general rules.
  const Shape shapes[] = {{"######.##", 6, 2, true},    {"######.###", 6, 3, true},
                          {"###.####", 3, 4, true},     {"###.###", 3, 3, true},
                          {"###.##", 3, 2, true},       {"##.####", 2, 4, true},
                          {"####", 4, 0, false},        {"#.####", 1, 4, true},
                          {"#", 1, 0, false},           {".###", 0, 3, true},
                          {"###.", 3, 0, true},         {"#######.", 7, 0, true},
                          {".#######", 0, 7, true},     {"########.########", 8, 8, true},
                          {"#######.#", 7, 1, true},    {"#####.#####", 5, 5, true},
                          {"#########.##", 9, 2, true}, {"##.#########", 2, 9, true}};
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::uniform_int_distribution<int> tenths(-99999999, 99999999);
  std::uniform_real_distribution<float> unit(-1.0F, 1.0F);
  std::uniform_int_distribution<int> power(-9, 9);
  const auto value_of_kind = [&](int kind) {
    switch (kind) {
      case 0:
        return static_cast<float>(tenths(random) / 10.0);  // coordinates as the converter makes
      case 1:
        return unit(random) * std::pow(10.0F, static_cast<float>(power(random)));  // every size
      default:
        return std::bit_cast<float>(bits(random));  // arbitrary singles
    }
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.picture);
    const Picture picture(shape.picture);
    for (int i = 0; i < 300000; ++i) {
      const float value = value_of_kind(i % 3);
      if (!std::isfinite(value)) continue;
      const std::string expected =
          FieldByTheRules(value, shape.integers, shape.decimals, shape.point);
      if (expected.empty()) continue;
      ASSERT_EQ(PictureText(picture, {value}), expected) << "value " << value;
    }
  }
}

// A picture's text is its literals with each field's text between them, whether every value
// fits its field (written in place) or one does not (the whole pass by the general rules), and
// the picture starts again for the values beyond its last field.
TEST(PictureFieldsAgree, APictureIsItsLiteralsAndItsFields) {
  const Picture point("(######.## ###.#### \\ \\)");
  const Picture coordinate("######.##");
  const Picture width("###.####");
  const Picture name("\\ \\");
  std::mt19937 random(7);
  std::uniform_int_distribution<int> magnitude(0, 9);
  std::uniform_real_distribution<float> unit(-1.0F, 1.0F);
  const auto some_value = [&] {
    return unit(random) * std::pow(10.0F, static_cast<float>(magnitude(random)));  // some too wide
  };
  const std::string_view names[] = {"", "AB", "ROUND"};
  for (int i = 0; i < 20000; ++i) {
    const float x = some_value();
    const float w = some_value();
    const float x2 = some_value();
    const std::string_view label = names[i % 3];
    const std::string expected = "(" + PictureText(coordinate, {x}) + " " +
                                 PictureText(width, {w}) + " " + PictureText(name, {label}) + ")(" +
                                 PictureText(coordinate, {x2}) + " ";
    SCOPED_TRACE(expected);
    ASSERT_EQ(PictureText(point, {x, w, label, x2}), expected);
  }
}

}  // namespace
}  // namespace vortaniq
