#pragma once

#include <string_view>

// Small readers of the text in extended commands.
namespace vortaniq::rs274x {

// The text without the blanks and tabs around it.
[[nodiscard]] std::string_view Trimmed(std::string_view text);

// A decimal number with an optional sign ("-0.5", "+.25", "12"), blanks around it allowed.
// False for anything else, or a value that is not finite.
[[nodiscard]] bool ReadDecimal(std::string_view text, double& value);

}  // namespace vortaniq::rs274x
