#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/numbered_error.h"

namespace vortaniq {

// The number at the start of a text, in double precision: blanks, TABs, CRs and LFs are ignored
// wherever they stand, an optional sign, digits with at most one point, an optional "E"/"D"
// exponent, and the first character that cannot continue the number ends it ("10*" is 10,
// "1 2 3" is 123, "abc" is 0). A "%" or "&" type mark that the number cannot carry raises 13;
// a value beyond double precision raises 6.
double TextValue(std::string_view text);
// The same, also telling where the number ends: `end` receives the index of the first character
// after the number and its type mark (blanks inside the number included; 0 when the text holds no
// number and starts with a character that cannot begin one). The answer prompts use it to refuse
// answers with anything after the number.
double TextValue(std::string_view text, std::size_t& end);

// Conversions of a computed value into the variable that receives it.
// Nearest integer, halves to even; raises 6 outside -32768..32767.
std::int16_t ToInteger(double value);
// Nearest single; raises 6 when the value is beyond single precision. Inline: every coordinate
// goes through it.
inline float ToSingle(double value) {
  constexpr auto kLargest = static_cast<double>(std::numeric_limits<float>::max());
  // Halfway between the largest single and the next power of two: from there on the nearest
  // single would be an infinity.
  constexpr double kOverflowFrom = kLargest + 0x1p103;
  const double magnitude = std::fabs(value);
  if (!(magnitude < kOverflowFrom)) Raise(kOverflow);
  // Beyond the largest single but nearer to it than to the infinity: the largest single.
  if (magnitude > kLargest) return static_cast<float>(std::copysign(kLargest, value));
  return static_cast<float>(value);
}

}  // namespace vortaniq
