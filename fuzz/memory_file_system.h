#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vortaniq::fuzzing {

// A file system held in memory, so that a fuzz target runs thousands of times a second without
// touching the disk. It has one directory, the current one ("C:/"); names are found there
// without regard to case, as on the machine, and a name with a directory in it is a path not
// found (76). Reads are short, in pieces of changing sizes.
class MemoryFileSystem final : public FileSystem {
 public:
  // Creates a file with exactly these bytes, or gives an existing one (of any case) these bytes.
  void Put(std::string_view name, std::string_view bytes);
  // The bytes of a file, or nothing when there is none.
  [[nodiscard]] std::optional<std::string> Get(std::string_view name) const;

  std::unique_ptr<FileHandle> OpenForReading(std::string_view name) override;
  std::unique_ptr<FileHandle> OpenForWriting(std::string_view name) override;
  std::unique_ptr<FileHandle> OpenScratch() override;
  std::optional<FileIdentity> Identify(std::string_view name) override;
  bool IsDevice(std::string_view /*name*/) override { return false; }  // files only
  bool IsDirectory(std::string_view /*name*/) override { return false; }
  FileIdentity IdentityOf(const FileHandle& handle) override;
  std::vector<DirectoryEntry> List(std::string_view pattern) override;
  std::string CurrentDirectory() override;
  void ChangeDirectory(std::string_view path) override;
  std::uint64_t FreeSpace() override;
  void CopyFile(std::string_view source, std::string_view target) override;
  void Rename(std::string_view source, std::string_view target) override;
  void Remove(std::string_view name) override;

  struct File {
    std::string name;
    std::string bytes;
    std::uint64_t serial = 0;
  };

 private:
  [[nodiscard]] std::shared_ptr<File> Find(std::string_view name) const;
  std::shared_ptr<File> FindOrCreate(std::string_view name);

  std::vector<std::shared_ptr<File>> files_;
  std::uint64_t next_serial_ = 1;
};

}  // namespace vortaniq::fuzzing
