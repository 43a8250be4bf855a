#include "platform/dos_names.h"

#include <algorithm>

#include "platform/ascii.h"

namespace vortaniq {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct NameParts {
  std::string_view name;
  std::string_view extension;
};

NameParts SplitAtLastPoint(std::string_view name) {
  if (name == "." || name == "..") return {name, {}};
  const std::size_t point = name.rfind('.');
  if (point == std::string_view::npos) return {name, {}};
  return {name.substr(0, point), name.substr(point + 1)};
}

// One part of a name against one part of a pattern. "?" also matches the end of the part, as it
// matches the blank padding of a DOS directory entry. A star is tried with ever longer runs,
// going back only to the last star, so no pattern makes the match slow.
bool MatchesPart(std::string_view text, std::string_view pattern) {
  std::size_t t = 0;
  std::size_t p = 0;
  std::size_t star = std::string_view::npos;
  std::size_t star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(text[t]))) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

}  // namespace

std::string_view WithoutDrive(std::string_view name) {
  if (name.size() >= 2 && IsLetter(name[0]) && name[1] == ':') return name.substr(2);
  return name;
}

std::string NativeName(std::string_view name) {
  std::string native(WithoutDrive(name));
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

ListingPattern SplitListingPattern(std::string_view pattern) {
  const std::string native = NativeName(pattern);
  const std::size_t slash = native.rfind('/');
  ListingPattern split;
  if (slash == std::string::npos) {
    split.entries = native;
  } else {
    split.directory = native.substr(0, slash + 1);
    split.entries = native.substr(slash + 1);
  }
  if (split.entries.empty()) split.entries = "*.*";
  return split;
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  const NameParts name_parts = SplitAtLastPoint(name);
  const NameParts pattern_parts = SplitAtLastPoint(pattern);
  return MatchesPart(name_parts.name, pattern_parts.name) &&
         MatchesPart(name_parts.extension, pattern_parts.extension);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiUpper(x) == AsciiUpper(y);
         });
}

}  // namespace vortaniq
