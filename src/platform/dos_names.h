#pragma once

#include <string>
#include <string_view>

namespace vortaniq {

// DOS names as the user types them, taken apart for a POSIX file system. There is one drive, so
// a drive prefix ("A:", any letter) names it and is dropped; "\" and "/" both separate directories.

// The name without its drive prefix, if it has one.
std::string_view WithoutDrive(std::string_view name);
// The name without its drive prefix, every "\" turned into "/".
std::string NativeName(std::string_view name);

// The name of a file without its folders.
std::string_view BaseName(std::string_view path);

// A listing pattern taken apart: the directory to list (native separators, "" for the current
// directory, ending in "/" otherwise) and the pattern for the entries' names. A pattern that ends
// at a drive or a directory gets "*.*", which matches every entry.
struct ListingPattern {
  std::string directory;
  std::string entries;
};
ListingPattern SplitListingPattern(std::string_view pattern);

// Matches a name against a DOS pattern, without regard to case. Name and pattern are each taken
// apart at their last "." into a name part and an extension, and the parts are matched
// separately: "*" matches any run of characters, "?" any one character or none at the end of the
// part. So "*.*" matches every name, "*" and "*." only names without an extension, "*.GB?"
// "A.GBR" and "A.GB". The entries "." and ".." have no extension.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

// True when the two names are equal with "a".."z" and "A".."Z" taken as the same.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vortaniq
