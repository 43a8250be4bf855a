#include "preview/keywords.h"

#include <cstddef>

namespace vortaniq::preview {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithIgnoringCase(std::string_view word, std::string_view prefix) {
  return prefix.size() <= word.size() && EqualsIgnoringCase(word.substr(0, prefix.size()), prefix);
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

int MatchKeyword(std::string_view written, std::span<const std::string_view> words) {
  if (written.empty()) return kNoMatch;
  int found = kNoMatch;
  const char first = Upper(written.front());
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].empty() || words[i].front() != first) continue;
    if (EqualsIgnoringCase(words[i], written)) return static_cast<int>(i);
    if (StartsWithIgnoringCase(words[i], written))
      found = found == kNoMatch ? static_cast<int>(i) : kAmbiguous;
  }
  return found;
}

}  // namespace vortaniq::preview
