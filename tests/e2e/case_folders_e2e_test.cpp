// Every folder of tests/cases is one run of the real binary: its files in a fresh directory, its
// stdin.txt on standard input, and everything the run shows and writes compared whole with the
// folder's expected/ (see tests/cases/README.md). With VORTANIQ_REGENERATE=1 the run rewrites
// expected/ instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/case_folder.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

namespace fs = std::filesystem;

fs::path CasesFolder() { return VORTANIQ_CASES; }
// Where a failing case leaves what its run produced, for the diff and a closer look.
fs::path ResultsFolder() { return VORTANIQ_CASE_RESULTS; }

bool Regenerating() {
  const char* value = std::getenv("VORTANIQ_REGENERATE");
  return value != nullptr && std::string(value) == "1";
}

// The output of `diff -ruN`, expected against actual.
std::string TreeDiff(const fs::path& expected, const fs::path& actual) {
  const std::string command =
      "diff -ruN -a '" + expected.string() + "' '" + actual.string() + "' 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      output.append(buffer, n);
    }
    pclose(pipe);
  }
  return output;
}

// GoogleTest names take letters, digits and "_" only.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    const bool allowed =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!allowed) c = '_';
  }
  return name;
}

class CaseFolderTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CaseFolderTest, RunsAsExpected) {
  const fs::path folder = CasesFolder() / GetParam();
  std::vector<std::string> problems;
  const FileTree actual = RunCase(ReadCase(folder), problems);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;

  const fs::path expected_folder = folder / "expected";
  const fs::path results = ResultsFolder() / GetParam();
  fs::remove_all(results);
  if (Regenerating()) {
    fs::remove_all(expected_folder);
    WriteTree(expected_folder, actual);
    std::printf("regenerated %s\n", expected_folder.c_str());
    return;
  }
  ASSERT_TRUE(fs::exists(expected_folder))
      << folder << " has no expected/: make it with scripts/regenerate-case " << GetParam();
  if (ReadTree(expected_folder) == actual) return;
  WriteTree(results, actual);
  ADD_FAILURE() << "the run differs from expected/ (the run's files are in " << results << "):\n"
                << TreeDiff(expected_folder, results);
}

// The sample board's case runs the files of examples/, and its scripts are the fixtures of the
// README's sample session.
TEST(SampleBoardCase, HoldsTheExamplesAndTheFixtures) {
  const fs::path folder = CasesFolder() / "conversion_sample_board";
  const fs::path examples = VORTANIQ_EXAMPLES;
  const fs::path fixtures = VORTANIQ_FIXTURES;
  for (const char* name : {"BOARD.WHL", "BOARD.GBR"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(TempDir::ReadFile(folder / name), TempDir::ReadFile(examples / name));
  }
  EXPECT_EQ(TempDir::ReadFile(folder / "expected/GBR-GBR.SCR"),
            TempDir::ReadFile(fixtures / "sample_board.scr"));
  EXPECT_EQ(TempDir::ReadFile(folder / "expected/TX.SCR"),
            TempDir::ReadFile(fixtures / "sample_board_labels.scr"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFolderTest, ::testing::ValuesIn(CaseNames(CasesFolder())),
                         TestName);

}  // namespace
}  // namespace vortaniq::testing
