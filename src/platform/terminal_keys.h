#pragma once

#include <string_view>

namespace vortaniq {

// A function or cursor key sends an escape sequence; the program takes it as one extended key,
// coded as on the PC keyboard by its scan code. `after_escape` is what followed the ESC byte, such
// as "[A" (cursor up), "OP" (F1) or "[15~" (F5).

// True when `after_escape` holds a whole sequence, so no further byte belongs to it.
[[nodiscard]] bool EscapeSequenceComplete(std::string_view after_escape);

// The scan code of the key that sent the sequence ('H' for cursor up, ';' for F1), or 0 for a
// sequence of a key the PC keyboard does not have.
[[nodiscard]] unsigned char ExtendedKeyCode(std::string_view after_escape);

}  // namespace vortaniq
