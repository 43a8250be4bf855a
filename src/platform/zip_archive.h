#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

// Zip archives read in place through the file system: their regular files listed, and one of
// them opened for reading as a file of its own. Nothing is unpacked onto the disk. Only the
// command line reads archives (libarchive); the dialogue never links this.
namespace vortaniq {

// The bounds of what an archive may hold, so that no archive (a zip bomb) makes the program
// read without end or fill memory: beyond them it is refused with an ArchiveError.
struct ArchiveLimits {
  std::size_t entries = 10'000;                        // entries of any kind
  std::size_t name_bytes = 1024;                       // one entry's name
  std::uint64_t entry_bytes = 512 << 20;               // one file unpacked
  std::uint64_t total_bytes = std::uint64_t{2} << 30;  // every file unpacked, as listed
  // Unpacked bytes for every packed byte read, once a file has unpacked more than
  // ratio_free_bytes: text compresses some ten times, a zip bomb a thousand.
  std::uint64_t ratio = 200;
  std::uint64_t ratio_free_bytes = 1 << 20;
};

// Why an archive or a file in it cannot be read: "not a zip archive", "... is 4 GiB unpacked".
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ArchiveEntry {
  std::string name;         // as the archive holds it: "gerber/board.gtl"
  std::uint64_t bytes = 0;  // unpacked, as the archive says
};

// A name that ends in ".zip", in any case.
bool IsZipArchiveName(std::string_view name);

// The regular files of the zip archive, in their order. Raises ArchiveError for an archive that
// cannot be read or breaks a limit, or that holds a name with "..", an absolute path (also a
// drive letter) or a control byte; NumberedError as the file system raises it.
std::vector<ArchiveEntry> ListZipArchive(FileSystem& files, std::string_view archive,
                                         const ArchiveLimits& limits = {});

// The file `entry` of the archive, for reading: its bytes as they unpack. Reading raises
// ArchiveError where the data is broken or the file unpacks beyond the limits. Raises
// ArchiveError when the archive holds no such file.
std::unique_ptr<FileHandle> OpenZipEntry(FileSystem& files, std::string_view archive,
                                         std::string_view entry, const ArchiveLimits& limits = {});

// The archive's own file, for a file that OpenZipEntry opened; nullptr for any other.
const FileHandle* ArchiveOfEntry(const FileHandle& handle);

}  // namespace vortaniq
