#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/numbered_error.h"

namespace vortaniq {

// Text operations; positions count from 1. The results view into the argument.

inline constexpr int kMaxTextLength = 32767;

// Characters of s from position p, at most n of them. Raises 5 for p < 1 or n < 0.
inline std::string_view MidText(std::string_view s, int p, int n = kMaxTextLength) {
  if (p < 1 || n < 0) Raise(kIllegalFunctionCall);
  const auto start = static_cast<std::size_t>(p - 1);
  if (start >= s.size()) return {};
  // The longest count a text can ask for means "the rest": a line read from a file may be
  // longer than any text the program builds, and is taken apart whole.
  if (n == kMaxTextLength) return s.substr(start);
  return s.substr(start, static_cast<std::size_t>(n));
}
// Raise 5 for n < 0.
inline std::string_view LeftText(std::string_view s, int n) {
  if (n < 0) Raise(kIllegalFunctionCall);
  return s.substr(0, static_cast<std::size_t>(n));
}
inline std::string_view RightText(std::string_view s, int n) {
  if (n < 0) Raise(kIllegalFunctionCall);
  const auto count = static_cast<std::size_t>(n);
  return count >= s.size() ? s : s.substr(s.size() - count);
}
// Position of the first occurrence of t in s at or after p, or 0. Raises 5 for p < 1.
inline int FindText(int p, std::string_view s, std::string_view t) {
  if (p < 1) Raise(kIllegalFunctionCall);
  if (s.empty()) return 0;
  const auto start = static_cast<std::size_t>(p - 1);
  if (start >= s.size()) return 0;
  if (t.empty()) return p;
  if (t.size() == 1) {
    // Blocks are taken apart at single letters, in texts short enough that a plain loop finds
    // them sooner than a library search is set up.
    const auto found = std::find(s.begin() + static_cast<std::ptrdiff_t>(start), s.end(), t[0]);
    return found == s.end() ? 0 : static_cast<int>(found - s.begin()) + 1;
  }
  const std::size_t found = s.find(t, start);
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}
inline int FindText(std::string_view s, std::string_view t) { return FindText(1, s, t); }
// "a".."z" become "A".."Z"; every other byte stays.
std::string UpperText(std::string_view s);
void UpperInPlace(std::string& s);
inline int TextLength(std::string_view s) { return static_cast<int>(s.size()); }
// The one-character text of code n. Raises 5 for n outside 0..255.
std::string CharText(int n);
// Joins texts made by the program itself. Raises 5 when the result would be longer than
// 32,767 characters.
std::string JoinTexts(std::initializer_list<std::string_view> parts);

}  // namespace vortaniq
