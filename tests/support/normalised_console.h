#pragma once

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <string_view>

namespace vortaniq::testing {

// The console of a run with its two texts that differ from run to run replaced: the current
// directory (as the closing messages and listings show it: "C:" and its path, or on Windows, as
// Wine shows the same folder, a drive letter and the path with "\") by <DIR>, and the number of
// free bytes of the disk by <FREE>.
inline std::string NormalisedConsole(std::string console,
                                     const std::filesystem::path& run_directory) {
  const std::string path = std::filesystem::canonical(run_directory).string();
  std::string windows_path = path;
  std::replace(windows_path.begin(), windows_path.end(), '/', '\\');
  for (std::size_t at = 0; at + 2 <= console.size(); ++at) {
    const std::string_view rest = std::string_view(console).substr(at + 2);
    const bool drive = console[at] >= 'A' && console[at] <= 'Z' && console[at + 1] == ':';
    if (!drive) continue;
    if ((console[at] == 'C' && rest.starts_with(path)) || rest.starts_with(windows_path)) {
      console.replace(at, 2 + path.size(), "<DIR>");
    }
  }
  static const std::regex kFreeSpace("[0-9]+ Bytes frei");
  return std::regex_replace(console, kFreeSpace, "<FREE> Bytes frei");
}

}  // namespace vortaniq::testing
