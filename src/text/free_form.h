#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "platform/text_buffer.h"

namespace vortaniq {

// The free-form number: sign position ("-" or a blank), digits, one trailing blank.
// Integers: " 5 ", "-32768 ". Singles: at most 7 significant digits, exponent form outside the
// fixed range (" .5 ", " 1234568 ", " 1E+07 ", " 1.5E-07 ").
void AppendFreeForm(TextBuffer& out, float value);
void AppendFreeForm(TextBuffer& out, std::int64_t value);

std::string FreeForm(float value);
template <std::integral T>
std::string FreeForm(T value) {
  TextBuffer out;
  AppendFreeForm(out, static_cast<std::int64_t>(value));
  return std::string(out.text());
}

// A 16-bit integer as its free-form number without the trailing blank: " 100", "-3".
std::string NumberText(std::int16_t value);

}  // namespace vortaniq
