#include "frontend/overwrite_check.h"

#include <utility>

#include "platform/staged_file.h"

namespace vortaniq {
namespace {

// A file the call writes, and what it is.
struct Destination {
  std::string path;
  std::string what;
};

// Every file the call would write, with the temporary names the scripts and the labels are
// written under first.
std::vector<Destination> Destinations(FileSystem& files, const ConvertArguments& parsed,
                                      const std::vector<std::string>& script_paths) {
  std::vector<Destination> destinations;
  for (std::size_t i = 0; i < script_paths.size(); ++i) {
    const std::string what = "the script of " + parsed.gerbers[i];
    destinations.push_back({script_paths[i], what});
    destinations.push_back({WritingNameFor(files, script_paths[i]), what});
  }
  destinations.push_back({parsed.labels, "the labels"});
  destinations.push_back({WritingNameFor(files, parsed.labels), "the labels"});
  if (parsed.board) {
    destinations.push_back({*parsed.board, "the board script"});
    destinations.push_back({WritingNameFor(files, *parsed.board), "the board script"});
  }
  if (parsed.preview) destinations.push_back({*parsed.preview, "the preview"});
  return destinations;
}

}  // namespace

std::optional<OverwrittenInput> InputOverwritten(FileSystem& files, const ConvertArguments& parsed,
                                                 const std::vector<std::string>& script_paths) {
  std::vector<std::pair<FileIdentity, std::string>> inputs;
  std::vector<std::string> names = parsed.gerbers;
  if (parsed.apertures) names.push_back(*parsed.apertures);
  for (const std::string& name : names) {
    if (const std::optional<FileIdentity> identity = files.Identify(name)) {
      inputs.emplace_back(*identity, name);
    }
  }
  for (const Destination& destination : Destinations(files, parsed, script_paths)) {
    const std::optional<FileIdentity> identity = files.Identify(destination.path);
    if (!identity) continue;
    for (const auto& [input, name] : inputs) {
      if (input == *identity) return OverwrittenInput{name, destination.what};
    }
  }
  return std::nullopt;
}

}  // namespace vortaniq
