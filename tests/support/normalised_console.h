#pragma once

#include <filesystem>
#include <regex>
#include <string>

namespace vortaniq::testing {

// The console of a run with its two texts that differ from run to run replaced: the current
// directory ("C:" and its path, as the closing messages and listings show it) by <DIR>, and the
// number of free bytes of the disk by <FREE>.
inline std::string NormalisedConsole(std::string console,
                                     const std::filesystem::path& run_directory) {
  const std::string directory = "C:" + std::filesystem::canonical(run_directory).string();
  for (std::size_t at = console.find(directory); at != std::string::npos;
       at = console.find(directory, at)) {
    console.replace(at, directory.size(), "<DIR>");
  }
  static const std::regex kFreeSpace("[0-9]+ Bytes frei");
  return std::regex_replace(console, kFreeSpace, "<FREE> Bytes frei");
}

}  // namespace vortaniq::testing
