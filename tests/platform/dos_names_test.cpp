#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <string>

namespace vortaniq {
namespace {

TEST(MatchesDosPattern, NameAndExtensionAreMatchedApart) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"BOARD.GBR", "*.*", true},
      {"README", "*.*", true},
      {".", "*.*", true},
      {"..", "*.*", true},
      {"a.b.c", "*.*", true},
      {"BOARD.GBR", "*", false},
      {"README", "*", true},
      {"README", "*.", true},
      {"..", "*", true},
      {"..", "?", false},  // "." and ".." are names without an extension
      {".", "?", true},
      {"board.gbr", "*.GBR", true},
      {"BOARD.GBRX", "*.GBR", false},
      {"GBR", "*.GBR", false},
      {"A.GBR", "*.GB?", true},
      {"A.GB", "*.GB?", true},
      {"A.G", "*.GB?", false},
      {"TOP.GBR", "?OP.*", true},
      {"OP.GBR", "?OP.*", false},
      {"A", "??", true},
      {"ABC", "??", false},
      {"AB", "A?B", false},
      {"BOARDTOP.GBR", "*TOP.GBR", true},
      {"TOPS.GBR", "*TOP.GBR", false},
      {"notes.txt.bak", "*.BAK", true},
      {"notes.txt.bak", "NOTES.*", false},
      {"notes.txt.bak", "NOTES.TXT.*", true},
      {"x", "", false},
      {"", "", true},
      {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAB.X", "*A*A*A*A*A*A*A*A*A*A*A*A*C.X", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " against " + c.pattern);
    EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.matches);
  }
}

TEST(SplitListingPattern, DirectoryAndEntries) {
  const struct {
    const char* pattern;
    const char* directory;
    const char* entries;
  } cases[] = {
      {"", "", "*.*"},
      {"A:", "", "*.*"},
      {"*.GBR", "", "*.GBR"},
      {"c:*.GBR", "", "*.GBR"},
      {"\\", "/", "*.*"},
      {"A:\\PCB\\", "/PCB/", "*.*"},
      {"PCB\\*.WHL", "PCB/", "*.WHL"},
      {"PCB/SUB\\X", "PCB/SUB/", "X"},
      {"SUB", "", "SUB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    const ListingPattern split = SplitListingPattern(c.pattern);
    EXPECT_EQ(split.directory, c.directory);
    EXPECT_EQ(split.entries, c.entries);
  }
}

TEST(NativeName, DropsTheDriveAndTurnsBackslashes) {
  EXPECT_EQ(NativeName("C:\\PCB\\TOP.GBR"), "/PCB/TOP.GBR");
  EXPECT_EQ(NativeName("z:TOP.GBR"), "TOP.GBR");
  EXPECT_EQ(NativeName("1:TOP"), "1:TOP");
  EXPECT_EQ(NativeName("SUB/X\\Y"), "SUB/X/Y");
}

}  // namespace
}  // namespace vortaniq
