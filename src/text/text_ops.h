#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vortaniq {

// Text operations; positions count from 1. The results view into the argument.

inline constexpr int kMaxTextLength = 32767;

// Characters of s from position p, at most n of them. Raises 5 for p < 1 or n < 0.
std::string_view MidText(std::string_view s, int p, int n = kMaxTextLength);
// Raise 5 for n < 0.
std::string_view LeftText(std::string_view s, int n);
std::string_view RightText(std::string_view s, int n);
// Position of the first occurrence of t in s at or after p, or 0. Raises 5 for p < 1.
int FindText(int p, std::string_view s, std::string_view t);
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
