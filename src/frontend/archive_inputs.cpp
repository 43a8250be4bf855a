#include "frontend/archive_inputs.h"

#include "cli/printable.h"
#include "platform/error_text.h"
#include "platform/numbered_error.h"
#include "platform/zip_archive.h"

namespace vortaniq {
namespace {

void NotConverted(std::FILE* errors, const std::string& archive, const std::string& why) {
  std::fprintf(errors, "vortaniq: %s: not converted: %s\n", cli::Printable(archive).c_str(),
               cli::Printable(why).c_str());
}

}  // namespace

bool ExpandArchives(ArchiveFileSystem& files, std::vector<std::string>& inputs, std::FILE* errors) {
  bool all_read = true;
  std::vector<std::string> expanded;
  for (const std::string& input : inputs) {
    if (!IsZipArchiveName(input) || !files.Identify(input)) {
      expanded.push_back(input);
      continue;
    }
    try {
      const std::vector<ArchiveEntry> entries = ListZipArchive(files, input);
      if (entries.empty()) {
        NotConverted(errors, input, "the archive holds no file");
        all_read = false;
      }
      for (const ArchiveEntry& entry : entries)
        expanded.push_back(files.AddEntry(input, entry.name));
    } catch (const ArchiveError& error) {
      NotConverted(errors, input, std::string("the archive is refused: ") + error.what());
      all_read = false;
    } catch (const NumberedError& error) {
      NotConverted(errors, input, ErrorDescription(error.number()));
      all_read = false;
    }
  }
  inputs = std::move(expanded);
  return all_read;
}

}  // namespace vortaniq
