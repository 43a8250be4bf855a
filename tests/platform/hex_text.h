#pragma once

#include <string>
#include <string_view>

namespace vortaniq::testing {

// Bytes as lower-case hexadecimal digits: how the terminal probe reports the keys it read, so
// that control bytes survive the trip through the terminal.
inline std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

}  // namespace vortaniq::testing
