#pragma once

#include <cstdint>
#include <string_view>

#include "excellon/reader_options.h"

// The numbers of drill lines: coordinates, tool diameters and counts.
namespace vortaniq::excellon {

enum class NumberProblem : unsigned char {
  kNone,
  kMalformed,      // not a sign, digits and at most one point
  kTooManyDigits,  // more than kMaxNumberDigits
  kTooLarge,       // beyond kMaxCoordinate mils
};

// A coordinate as written ("-12345", "0152", "2.55", "+.5"), read in the units, zeros and
// digits given (a number with a point needs only the units), in mils.
[[nodiscard]] NumberProblem ReadCoordinate(std::string_view text, Units units, Zeros zeros,
                                           Digits digits, double& mils);

// A tool diameter ("0.8", ".864", "1": no sign) in the units, in mils.
[[nodiscard]] NumberProblem ReadDiameter(std::string_view text, Units units, double& mils);

// Digits only ("01", "5"), at most `most`.
[[nodiscard]] bool ReadCount(std::string_view text, std::int64_t most, std::int64_t& value);

// A message for the problem, naming what was read ("X coordinate").
[[nodiscard]] std::string_view ProblemText(NumberProblem problem);

}  // namespace vortaniq::excellon
