#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace vortaniq {

// Reads one text answer: writes `answer_prompt` (nothing added), reads a line, and applies the
// answer rules: leading blanks, TABs and LFs dropped; a leading double quote takes the text up to
// the next one (only blanks may follow); otherwise the text up to a comma, trailing blanks
// dropped. A comma, or text after the closing quote, is refused with "Korrigieren Sie die
// Eingabe" and the line is asked again.
std::string ReadTextAnswer(Console& console, std::string_view answer_prompt);

// Writes `prompt` and reads a whole number (an empty answer is 0). Anything but blanks after the
// number is refused and asked again; a number outside -32768..32767 is refused with "Überlauf".
std::int16_t ReadIntegerAnswer(Console& console, std::string_view prompt);

}  // namespace vortaniq
