#pragma once

#include <string>
#include <string_view>

namespace vortaniq::preview {

// Appends a number rounded to two decimals in its shortest form ("12", "-0.5", "1000.25"),
// with a blank before it only where the character before would otherwise run into it.
void AppendNumber(std::string& out, double value);

// Whether a number written next would run into the end of `out` without a blank.
[[nodiscard]] bool EndsInNumber(std::string_view out);

// Appends script text as XML character data: markup characters escaped, bytes from 128 up read
// as code page 437 (the scripts' character set) and written in UTF-8, control bytes dropped.
void AppendXmlText(std::string& out, std::string_view text);

}  // namespace vortaniq::preview
