// A libFuzzer target for zip archives read in place: any bytes as an archive, its files listed
// and each read to its end, must end within the bounds (an ArchiveError or a file error at
// worst), and no file may give more bytes than the bound of one file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "memory_file_system.h"
#include "platform/numbered_error.h"
#include "platform/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vortaniq::fuzzing::MemoryFileSystem files;
  files.Put("A.ZIP", std::string_view(reinterpret_cast<const char*>(data), size));
  vortaniq::ArchiveLimits limits;
  limits.entries = 64;
  limits.entry_bytes = 1 << 20;
  limits.total_bytes = 4 << 20;
  try {
    const std::vector<vortaniq::ArchiveEntry> entries =
        vortaniq::ListZipArchive(files, "A.ZIP", limits);
    for (const vortaniq::ArchiveEntry& entry : entries) {
      try {
        const auto file = vortaniq::OpenZipEntry(files, "A.ZIP", entry.name, limits);
        std::uint64_t read = 0;
        char buffer[4096];
        for (std::size_t n; (n = file->Read(buffer, sizeof buffer)) > 0;) read += n;
        if (read > limits.entry_bytes) std::abort();
      } catch (const vortaniq::ArchiveError&) {
      }
    }
  } catch (const vortaniq::ArchiveError&) {
  } catch (const vortaniq::NumberedError&) {
  }
  return 0;
}
