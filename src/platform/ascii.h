#pragma once

namespace vortaniq {

// The byte that ends a DOS text file: it and everything behind it are never read.
inline constexpr char kCtrlZ = 26;

constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Upper-cases "a".."z" only: names and texts are 8-bit, and bytes 128-255 keep their code page
// 437 meaning whatever the locale says.
constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace vortaniq
