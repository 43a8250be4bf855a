#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vortaniq::testing {

// One entry of a zip archive a test writes: a file of these bytes, or a folder.
struct ZipEntryContent {
  std::string name;
  std::string bytes;
  bool folder = false;
};

// Writes a zip archive (deflated) with libarchive, the library the program reads it with.
inline void WriteZip(const std::filesystem::path& path,
                     const std::vector<ZipEntryContent>& entries) {
  struct archive* zip = archive_write_new();
  if (archive_write_set_format_zip(zip) != ARCHIVE_OK ||
      archive_write_set_options(zip, "zip:compression=deflate") != ARCHIVE_OK ||
      archive_write_open_filename(zip, path.string().c_str()) != ARCHIVE_OK) {
    std::abort();
  }
  for (const ZipEntryContent& item : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.name.c_str());
    archive_entry_set_filetype(entry, item.folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(item.bytes.size()));
    if (archive_write_header(zip, entry) != ARCHIVE_OK) std::abort();
    if (!item.bytes.empty() && archive_write_data(zip, item.bytes.data(), item.bytes.size()) !=
                                   static_cast<la_ssize_t>(item.bytes.size())) {
      std::abort();
    }
    archive_entry_free(entry);
  }
  archive_write_close(zip);
  archive_write_free(zip);
}

}  // namespace vortaniq::testing
