#pragma once

// The cases in which the native file systems of POSIX and of Windows behave alike: names found
// without regard to case, openings that fail, listing patterns. Each platform's test runs them,
// with the rows that only it has, against its own file system, so that a case both share is
// written once, in native_file_system_cases.cpp.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {

// A name under which the file of this content is read and identified.
struct NameCase {
  std::string name;
  std::string content;
};

// Writes Board.gbr ("board") and sub/Dir/x.whl ("wheel") into `dir` and reads each name of the
// shared rows and of `platform_cases` through `files`.
void ExpectNamesFound(const TempDir& dir, FileSystem& files,
                      const std::vector<NameCase>& platform_cases);

// An opening, for reading or for writing, that fails with this number.
struct OpeningCase {
  std::string name;
  bool writing;
  std::int16_t number;
};

// Writes the file TOP.GBR and the directory sub into `dir` and opens each name of the shared rows
// and of `platform_cases` through `files`.
void ExpectFailedOpenings(const TempDir& dir, FileSystem& files,
                          const std::vector<OpeningCase>& platform_cases);

// A pattern and the names its listing holds.
struct ListingCase {
  std::string pattern;
  std::set<std::string> names;
};

// What the current directory of ExpectListings lists in full.
std::set<std::string> EverythingListed();

// Writes Board.gbr, TOP.GBR, README, notes.txt.bak, Mixed.Whl and sub/inner.whl into `dir` (a
// hidden file the platform has written beside them stays out of every listing) and lists each
// pattern of the shared rows and of `platform_cases` through `files`; only sub, . and .. are
// directories.
void ExpectListings(const TempDir& dir, FileSystem& files,
                    const std::vector<ListingCase>& platform_cases);

}  // namespace vortaniq::testing
