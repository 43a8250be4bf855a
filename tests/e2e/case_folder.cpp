#include "e2e/case_folder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "support/normalised_console.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

namespace fs = std::filesystem;

// Files of a case folder that are not copied into the run's directory.
bool IsCaseDescription(const std::string& relative) {
  return relative == "stdin.txt" || relative == "args.txt" || relative == "about.txt" ||
         relative.starts_with("expected/");
}

// The files of expected/ that are not written by the run.
constexpr const char* kConsoleFile = "console.txt";
constexpr const char* kExitStatusFile = "exit_status";

// The run's directory is made here, not in $TMPDIR: the console breaks a line that does not fit,
// so the length of the directory's path must be the same in every run.
constexpr const char* kRunBase = "/tmp";

}  // namespace

FileTree ReadTree(const fs::path& folder) {
  FileTree tree;
  if (!fs::exists(folder)) return tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    tree[fs::relative(entry.path(), folder).generic_string()] = TempDir::ReadFile(entry.path());
  }
  return tree;
}

void WriteTree(const fs::path& folder, const FileTree& tree) {
  for (const auto& [relative, bytes] : tree) {
    const fs::path file = folder / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

std::vector<std::string> CaseNames(const fs::path& cases) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(cases)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

CaseFolder ReadCase(const fs::path& folder) {
  CaseFolder result;
  for (auto& [relative, bytes] : ReadTree(folder)) {
    if (!IsCaseDescription(relative)) result.inputs.emplace(relative, std::move(bytes));
  }
  if (!fs::exists(folder / "stdin.txt")) {
    throw std::runtime_error(folder.string() + " has no stdin.txt");
  }
  result.standard_input = TempDir::ReadFile(folder / "stdin.txt");
  if (fs::exists(folder / "args.txt")) {
    const std::string arguments = TempDir::ReadFile(folder / "args.txt");
    std::size_t start = 0;
    while (start < arguments.size()) {
      const std::size_t end = std::min(arguments.find('\n', start), arguments.size());
      result.arguments.push_back(arguments.substr(start, end - start));
      start = end + 1;
    }
  }
  return result;
}

FileTree RunCase(const CaseFolder& case_folder, std::vector<std::string>& problems) {
  const TempDir dir(kRunBase);
  WriteTree(dir.path(), case_folder.inputs);
  const BinaryRun run = RunBinary(dir.path(), case_folder.standard_input, case_folder.arguments);
  if (run.hung) problems.push_back("the run did not end in time and was killed");
  FileTree actual;
  for (auto& [relative, bytes] : ReadTree(dir.path())) {
    const auto input = case_folder.inputs.find(relative);
    if (input != case_folder.inputs.end() && input->second == bytes) continue;
    if (relative == kConsoleFile || relative == kExitStatusFile) {
      problems.push_back("the run wrote " + relative + ", a name expected/ keeps for itself");
      continue;
    }
    actual.emplace(relative, std::move(bytes));
  }
  for (const auto& [relative, bytes] : case_folder.inputs) {
    if (!fs::exists(dir.path() / relative)) problems.push_back("the run removed " + relative);
  }
  actual[kConsoleFile] = NormalisedConsole(run.output, dir.path());
  actual[kExitStatusFile] = std::to_string(run.exit_status) + "\n";
  return actual;
}

}  // namespace vortaniq::testing
