#include "preview/keywords.h"

#include <cstddef>

#include "platform/ascii.h"
#include "platform/dos_names.h"

namespace vortaniq::preview {
namespace {

bool StartsWithIgnoringCase(std::string_view word, std::string_view prefix) {
  return prefix.size() <= word.size() && EqualIgnoringCase(word.substr(0, prefix.size()), prefix);
}

}  // namespace

int MatchKeyword(std::string_view written, std::span<const std::string_view> words) {
  if (written.empty()) return kNoMatch;
  int found = kNoMatch;
  const char first = AsciiUpper(written.front());
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].empty() || words[i].front() != first) continue;
    if (EqualIgnoringCase(words[i], written)) return static_cast<int>(i);
    if (StartsWithIgnoringCase(words[i], written))
      found = found == kNoMatch ? static_cast<int>(i) : kAmbiguous;
  }
  return found;
}

}  // namespace vortaniq::preview
