#include "platform/native_file_system_cases.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/numbered_error.h"
#include "support/numbered_errors.h"
#include "support/whole_files.h"

namespace vortaniq::testing {

void ExpectNamesFound(const TempDir& dir, FileSystem& files,
                      const std::vector<NameCase>& platform_cases) {
  dir.Write("Board.gbr", "board");
  dir.Write("sub/Dir/x.whl", "wheel");
  std::vector<NameCase> cases = {
      {"Board.gbr", "board"},
      {"BOARD.GBR", "board"},
      {"SUB\\DIR\\X.WHL", "wheel"},
      {"sub/dir\\X.whl", "wheel"},
      {"SUB\\\\DIR\\.\\X.WHL", "wheel"},
      {"SUB\\DIR\\..\\DIR\\X.WHL", "wheel"},
      {"SUB\\DIR\\..\\DIR\\.\\X.WHL", "wheel"},
  };
  cases.insert(cases.end(), platform_cases.begin(), platform_cases.end());
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadThrough(files, c.name), c.content);
    EXPECT_TRUE(files.Identify(c.name).has_value());
  }
  EXPECT_EQ(files.Identify("board.GBR"), files.Identify("BOARD.gbr"));
  EXPECT_NE(files.Identify("board.GBR"), files.Identify("SUB\\DIR\\X.WHL"));
  EXPECT_FALSE(files.Identify("NONE.GBR").has_value());
}

void ExpectFailedOpenings(const TempDir& dir, FileSystem& files,
                          const std::vector<OpeningCase>& platform_cases) {
  dir.Write("TOP.GBR", "x");
  std::filesystem::create_directory(dir.path() / "sub");
  std::vector<OpeningCase> cases = {
      {"NONE.GBR", false, kFileNotFound},      {"SUB\\NONE.GBR", false, kFileNotFound},
      {"NODIR\\X.GBR", false, kPathNotFound},  {"NODIR\\X.SCR", true, kPathNotFound},
      {"SUB\\NODIR\\X", false, kPathNotFound}, {"TOP.GBR\\X", false, kPathNotFound},
      {"SUB", false, kPathFileAccessError},    {"sub\\", false, kPathFileAccessError},
      {"SUB", true, kPathFileAccessError},
  };
  cases.insert(cases.end(), platform_cases.begin(), platform_cases.end());
  for (const OpeningCase& c : cases) {
    SCOPED_TRACE(c.name + (c.writing ? " for writing" : " for reading"));
    if (c.writing) {
      EXPECT_ERROR(c.number, files.OpenForWriting(c.name));
    } else {
      EXPECT_ERROR(c.number, files.OpenForReading(c.name));
    }
  }
}

std::set<std::string> EverythingListed() {
  return {".", "..", "Board.gbr", "TOP.GBR", "README", "notes.txt.bak", "Mixed.Whl", "sub"};
}

void ExpectListings(const TempDir& dir, FileSystem& files,
                    const std::vector<ListingCase>& platform_cases) {
  for (const char* name :
       {"Board.gbr", "TOP.GBR", "README", "notes.txt.bak", "Mixed.Whl", "sub/inner.whl"}) {
    dir.Write(name, "");
  }
  std::vector<ListingCase> cases = {
      {"", EverythingListed()},
      {"*.*", EverythingListed()},
      {"*", {".", "..", "README", "sub"}},
      {"*.GBR", {"Board.gbr", "TOP.GBR"}},
      {"*.gb?", {"Board.gbr", "TOP.GBR"}},
      {"?OP.*", {"TOP.GBR"}},
      {"B*", {}},
      {"b*.*", {"Board.gbr"}},
      {"*.BAK", {"notes.txt.bak"}},
      {"NOTES.TXT.*", {"notes.txt.bak"}},
      {"SUB", {"sub"}},
      {"SUB\\", {".", "..", "inner.whl"}},
      {"*.XYZ", {}},
  };
  cases.insert(cases.end(), platform_cases.begin(), platform_cases.end());
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::set<std::string> names;
    for (const DirectoryEntry& entry : files.List(c.pattern)) {
      names.insert(entry.name);
      const bool directory = entry.name == "sub" || entry.name == "." || entry.name == "..";
      EXPECT_EQ(entry.kind, directory ? EntryKind::kDirectory : EntryKind::kFile) << entry.name;
    }
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace vortaniq::testing
