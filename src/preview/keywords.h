#pragma once

#include <span>
#include <string_view>

namespace vortaniq::preview {

// EAGLE takes every command word and keyword in any case and abbreviated to any prefix that
// names only one of the words allowed at that place; a word written out in full always counts.
inline constexpr int kNoMatch = -1;
inline constexpr int kAmbiguous = -2;

// The index of the word in `words` (upper case) that `written` names, or kNoMatch / kAmbiguous.
int MatchKeyword(std::string_view written, std::span<const std::string_view> words);

}  // namespace vortaniq::preview
