// Keyword matching as the script's commands use it: any case, any prefix that names one word.
#include "preview/keywords.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string_view>

namespace vortaniq::preview {
namespace {

TEST(PreviewKeywords, WordsPrefixesAndOnlyTheWordsGiven) {
  constexpr std::array<std::string_view, 4> kWords{"CCW", "CW", "CHANGE", "GRID"};
  // The words before GRID: a span that ends inside a larger table sees none beyond its end.
  const std::span<const std::string_view> words = std::span(kWords).first(3);
  const struct {
    const char* label;
    std::string_view written;
    int index;
  } cases[] = {
      {"a word in full, though also a prefix of another", "CW", 1},
      {"any case", "ccw", 0},
      {"a prefix of one word", "ch", 2},
      {"a prefix of two words", "C", kAmbiguous},
      {"no word", "X", kNoMatch},
      {"nothing written", "", kNoMatch},
      {"a word beyond the span's end", "GRID", kNoMatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(MatchKeyword(c.written, words), c.index);
  }
}

}  // namespace
}  // namespace vortaniq::preview
