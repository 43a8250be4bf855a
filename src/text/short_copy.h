#pragma once

#include <cstddef>
#include <cstring>

namespace vortaniq {

// Copies up to 32 bytes by copies of fixed size (two that overlap as needed), which the compiler
// turns into a few moves where a call of memcpy would cost more than the copy.
[[gnu::always_inline]] inline void CopyShort(char* to, const char* from, std::size_t count) {
  if (count >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else {
    for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
  }
}

}  // namespace vortaniq
