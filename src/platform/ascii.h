#pragma once

#include "digits/digit_run.h"

namespace vortaniq {

// The byte that ends a DOS text file: it and everything behind it are never read.
inline constexpr char kCtrlZ = 26;

// The one digit test, beside the other ASCII helpers.
using digits::IsDigit;

// Upper-cases "a".."z" only: names and texts are 8-bit, and bytes 128-255 keep their code page
// 437 meaning whatever the locale says.
constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace vortaniq
