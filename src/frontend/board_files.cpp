#include "frontend/board_files.h"

#include <algorithm>
#include <memory>

#include "board/identify.h"
#include "cli/printable.h"
#include "eagle/eagle_layers.h"
#include "platform/error_text.h"
#include "platform/numbered_error.h"

namespace vortaniq {
namespace {

// The file's first bytes; none when it cannot be read.
std::string Opening(FileSystem& files, const std::string& path) {
  std::string opening(board::kIdentifyingBytes, '\0');
  std::size_t filled = 0;
  try {
    const std::unique_ptr<FileHandle> file = files.OpenForReading(path);
    while (filled < opening.size()) {
      const std::size_t read = file->Read(opening.data() + filled, opening.size() - filled);
      if (read == 0) break;
      filled += read;
    }
    file->Close();
  } catch (const NumberedError&) {
    // Unidentified, then: the conversion opens the file again and says why it cannot be read.
    return {};
  }
  opening.resize(filled);
  return opening;
}

// A file of a folder by the name the user would give it: "board.gtl" in ".", "gerbers/board.gtl".
std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder == "." && !name.empty()) return name;
  const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
  return separated ? folder + name : folder + "/" + name;
}

// The regular files of a folder, by name.
std::vector<std::string> FolderFiles(FileSystem& files, const std::string& folder) {
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : files.List(InFolder(folder, ""))) {
    if (entry.kind != EntryKind::kFile) continue;
    if (files.IsDevice(InFolder(folder, entry.name))) continue;
    names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

GatheredFiles GatherBoardFiles(FileSystem& files, const std::vector<std::string>& operands,
                               std::FILE* errors) {
  GatheredFiles gathered;
  for (const std::string& operand : operands) {
    if (!files.IsDirectory(operand)) {
      gathered.files.push_back({operand, board::IdentifyFile(operand, Opening(files, operand))});
      continue;
    }
    std::vector<std::string> names;
    try {
      names = FolderFiles(files, operand);
    } catch (const NumberedError& error) {
      std::fprintf(errors, "vortaniq: %s: cannot be listed: %s\n", cli::Printable(operand).c_str(),
                   ErrorDescription(error.number()).c_str());
      gathered.complete = false;
      continue;
    }
    std::size_t taken = 0;
    for (const std::string& name : names) {
      const std::string path = InFolder(operand, name);
      const std::string opening = Opening(files, path);
      if (!board::IsBoardFile(opening)) {
        std::fprintf(errors, "vortaniq: %s: passed over: neither a Gerber nor a drill file\n",
                     cli::Printable(path).c_str());
        continue;
      }
      gathered.files.push_back({path, board::IdentifyFile(path, opening)});
      ++taken;
    }
    if (taken == 0) {
      std::fprintf(errors, "vortaniq: %s: no Gerber or drill file in it\n",
                   cli::Printable(operand).c_str());
      gathered.complete = false;
    }
  }
  return gathered;
}

std::string LayerText(int layer) {
  const std::string_view name = eagle::OwnLayerName(layer);
  return std::to_string(layer) + (name.empty() ? "" : " " + std::string(name));
}

void PrintLayerList(std::FILE* output, const std::vector<board::BoardFile>& files,
                    const std::vector<board::Identity>& planned) {
  for (std::size_t k = 0; k < files.size(); ++k) {
    const board::Identity& identity = planned[k];
    std::fprintf(output, "%s\t%d\t%s\t%s\n", cli::Printable(files[k].path).c_str(), identity.layer,
                 std::string(eagle::OwnLayerName(identity.layer)).c_str(),
                 std::string(board::HowName(identity.how)).c_str());
  }
}

}  // namespace vortaniq
