#pragma once

// A case folder of tests/cases (see tests/cases/README.md): the files a run starts with, its
// standard input and arguments, and the run of the real binary over them as a tree of files.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vortaniq::testing {

// Files by their path relative to a folder ("/" between folders), with their bytes.
using FileTree = std::map<std::string, std::string>;

FileTree ReadTree(const std::filesystem::path& folder);
void WriteTree(const std::filesystem::path& folder, const FileTree& tree);

// The names of the case folders under `cases`, sorted.
std::vector<std::string> CaseNames(const std::filesystem::path& cases);

struct CaseFolder {
  FileTree inputs;  // copied into the run's directory
  std::string standard_input;
  std::vector<std::string> arguments;
};

// Reads a case folder; a missing stdin.txt is reported as an exception.
CaseFolder ReadCase(const std::filesystem::path& folder);

// Runs the binary over the case in a fresh directory and returns what the run produced in the
// layout of expected/: console.txt (normalised, see support/normalised_console.h), exit_status, and
// every file it wrote or changed. Problems that no tree can show (an input file removed, a written
// file named like console.txt) are added to `problems`.
FileTree RunCase(const CaseFolder& case_folder, std::vector<std::string>& problems);

}  // namespace vortaniq::testing
