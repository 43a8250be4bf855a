#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vortaniq {

// The English text of an error number, as the dialogue's error handler shows it ("Disk full").
// Every number from 1 to 76 has one; other numbers read "Unprintable error".
std::string_view ErrorText(std::int16_t number);

// "Disk full (error 61)": a failure as the command line and the preview tell it.
std::string ErrorDescription(std::int16_t number);

}  // namespace vortaniq
