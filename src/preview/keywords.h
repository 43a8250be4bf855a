#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace vortaniq::preview {

// EAGLE takes every command word and keyword in any case and abbreviated to any prefix that
// names only one of the words allowed at that place; a word written out in full always counts.
inline constexpr int kNoMatch = -1;
inline constexpr int kAmbiguous = -2;

// The index of the word in `words` (upper case) that `written` names, or kNoMatch / kAmbiguous.
int MatchKeyword(std::string_view written, std::span<const std::string_view> words);

// A word allowed at one place of a command, and what it stands for there.
template <typename Meaning>
struct Keyword {
  std::string_view word;  // upper case
  Meaning meaning;
};

// The words allowed at one place, each with its meaning, so that no caller counts indexes.
template <typename Meaning, std::size_t N>
class KeywordTable {
 public:
  constexpr explicit KeywordTable(const std::array<Keyword<Meaning>, N>& keywords)
      : keywords_(keywords) {
    for (std::size_t i = 0; i < N; ++i) words_[i] = keywords[i].word;
  }

  // The keyword that `written` names, or kNoMatch / kAmbiguous.
  [[nodiscard]] int Match(std::string_view written) const { return MatchKeyword(written, words_); }
  [[nodiscard]] const Keyword<Meaning>& At(int index) const {
    return keywords_[static_cast<std::size_t>(index)];
  }
  // What `written` stands for; nothing when it names none of the words, or several.
  [[nodiscard]] std::optional<Meaning> Find(std::string_view written) const {
    const int index = Match(written);
    if (index < 0) return std::nullopt;
    return At(index).meaning;
  }

 private:
  std::array<Keyword<Meaning>, N> keywords_;
  std::array<std::string_view, N> words_{};
};

}  // namespace vortaniq::preview
