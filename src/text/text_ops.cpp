#include "text/text_ops.h"

#include <cstddef>

#include "platform/numbered_error.h"

namespace vortaniq {

std::string_view MidText(std::string_view s, int p, int n) {
  if (p < 1 || n < 0) Raise(kIllegalFunctionCall);
  const auto start = static_cast<std::size_t>(p - 1);
  if (start >= s.size()) return {};
  // The longest count a text can ask for means "the rest": a line read from a file may be
  // longer than any text the program builds, and is taken apart whole.
  if (n == kMaxTextLength) return s.substr(start);
  return s.substr(start, static_cast<std::size_t>(n));
}

std::string_view LeftText(std::string_view s, int n) {
  if (n < 0) Raise(kIllegalFunctionCall);
  return s.substr(0, static_cast<std::size_t>(n));
}

std::string_view RightText(std::string_view s, int n) {
  if (n < 0) Raise(kIllegalFunctionCall);
  const auto count = static_cast<std::size_t>(n);
  return count >= s.size() ? s : s.substr(s.size() - count);
}

int FindText(int p, std::string_view s, std::string_view t) {
  if (p < 1) Raise(kIllegalFunctionCall);
  if (s.empty()) return 0;
  const auto start = static_cast<std::size_t>(p - 1);
  if (start >= s.size()) return 0;
  if (t.empty()) return p;
  const std::size_t found = s.find(t, start);
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

void UpperInPlace(std::string& s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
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
