#include "text/text_ops.h"

#include <cstddef>

#include "platform/ascii.h"
#include "platform/numbered_error.h"

namespace vortaniq {

void UpperInPlace(std::string& s) {
  for (char& c : s) {
    c = AsciiUpper(c);
  }
}

std::string UpperText(std::string_view s) {
  std::string upper(s);
  UpperInPlace(upper);
  return upper;
}

std::string CharText(int n) {
  if (n < 0 || n > 255) Raise(kIllegalFunctionCall);
  return std::string(1, static_cast<char>(static_cast<unsigned char>(n)));
}

std::string JoinTexts(std::initializer_list<std::string_view> parts) {
  std::size_t length = 0;
  for (const std::string_view part : parts) length += part.size();
  if (length > static_cast<std::size_t>(kMaxTextLength)) Raise(kIllegalFunctionCall);
  std::string joined;
  joined.reserve(length);
  for (const std::string_view part : parts) joined.append(part);
  return joined;
}

}  // namespace vortaniq
