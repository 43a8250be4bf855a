#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vortaniq {

// The character that code page 437 shows for a byte. Control bytes show their glyphs (1 is a
// smiling face, 27 an arrow, 127 a house); NUL shows as a blank.
[[nodiscard]] char16_t Cp437CodePoint(unsigned char byte);

// The code page 437 byte that shows a character, if the code page has it (NUL excluded).
[[nodiscard]] std::optional<unsigned char> Cp437Byte(char32_t code_point);

// True when a locale name such as "de_DE.UTF-8" names the UTF-8 character set.
[[nodiscard]] bool LocaleNamesUtf8(std::string_view name);

// True when the process's character set is UTF-8: the first of LC_ALL, LC_CTYPE and LANG that is
// set (and not empty) decides.
[[nodiscard]] bool LocaleIsUtf8();

// Appends code page 437 text as a terminal is to show it. In UTF-8 every byte becomes the UTF-8
// form of its character. Otherwise bytes 32..255 go out as they stand (the terminal's own code page
// decides), NUL as a blank and the other control bytes as "?"; for a terminal, bytes 128..159 as
// "?" too: a terminal that is not UTF-8 takes them as control codes (0x9B is CSI, as ESC [ is),
// and a UTF-8 terminal takes 0xC2 and one of them as one. No byte of the text ever reaches a
// terminal as a control byte.
void AppendCp437Text(std::string& out, std::string_view text, bool utf8, bool terminal = false);

// Appends one character in UTF-8.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace vortaniq
