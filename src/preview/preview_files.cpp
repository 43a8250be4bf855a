#include "preview/preview_files.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace vortaniq::preview {

namespace {

// Neither a file nor a directory (through any symbolic links): a device or a FIFO.
bool IsDevice(const std::string& name) {
  std::error_code failure;
  const std::filesystem::file_type type = std::filesystem::status(name, failure).type();
  return !failure && type != std::filesystem::file_type::regular &&
         type != std::filesystem::file_type::directory;
}

}  // namespace

// A FIFO would hold the preview until a writer came, and a device such as /dev/zero reads
// without end: only files and directories (which fail when read) are opened.
FilePtr StdPreviewFiles::OpenForReading(const std::string& name) {
  if (IsDevice(name)) {
    errno = 0;
    return nullptr;
  }
  return FilePtr(std::fopen(name.c_str(), "rb"));
}

FilePtr StdPreviewFiles::OpenScratch() { return FilePtr(std::tmpfile()); }

// "x" opens only a file that does not exist yet, so that two previews writing beside each other
// never share a staging file. A device is its own staging file: it can be written but not
// replaced, and a rename onto /dev/null would put a file in its place.
FilePtr StdPreviewFiles::CreateStaging(const std::string& name, std::string& staging) {
  if (IsDevice(name)) {
    staging = name;
    return FilePtr(std::fopen(name.c_str(), "wb"));
  }
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    staging = name + ".part";
    if (attempt > 0) staging += std::to_string(attempt);
    FilePtr file(std::fopen(staging.c_str(), "wbx"));
    if (file != nullptr || errno != EEXIST) return file;
  }
  return nullptr;
}

bool StdPreviewFiles::Commit(const std::string& staging, const std::string& name) {
  return staging == name || std::rename(staging.c_str(), name.c_str()) == 0;
}

void StdPreviewFiles::Discard(const std::string& staging) {
  if (!IsDevice(staging)) std::remove(staging.c_str());
}

}  // namespace vortaniq::preview
