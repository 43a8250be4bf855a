#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace vortaniq {

// The free-form number: sign position ("-" or a blank), digits, one trailing blank.
// Integers: " 5 ", "-32768 ". Singles: at most 7 significant digits, exponent form outside the
// fixed range (" .5 ", " 1234568 ", " 1E+07 ", " 1.5E-07 ").
void AppendFreeForm(std::string& out, float value);
void AppendFreeForm(std::string& out, std::int64_t value);

std::string FreeForm(float value);
template <std::integral T>
std::string FreeForm(T value) {
  std::string out;
  AppendFreeForm(out, static_cast<std::int64_t>(value));
  return out;
}

// A 16-bit integer as its free-form number without the trailing blank: " 100", "-3".
std::string NumberText(std::int16_t value);

}  // namespace vortaniq
