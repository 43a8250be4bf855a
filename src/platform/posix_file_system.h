#pragma once

#include <memory>

#include "platform/file_system.h"

namespace vortaniq {

// The file system of the machine, with DOS names resolved as the user expects them: both
// separators, a drive prefix, and case-insensitive lookup of names that do not exist as written.
class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<FileHandle> OpenForReading(std::string_view name) override;
  std::unique_ptr<FileHandle> OpenForWriting(std::string_view name) override;
  std::unique_ptr<FileHandle> OpenScratch() override;
  std::optional<FileIdentity> Identify(std::string_view name) override;
  bool IsDevice(std::string_view name) override;
  bool IsDirectory(std::string_view name) override;
  FileIdentity IdentityOf(const FileHandle& handle) override;
  std::vector<DirectoryEntry> List(std::string_view pattern) override;
  std::string CurrentDirectory() override;
  void ChangeDirectory(std::string_view path) override;
  std::uint64_t FreeSpace() override;
  void CopyFile(std::string_view source, std::string_view target) override;
  void Rename(std::string_view source, std::string_view target) override;
  void Remove(std::string_view name) override;
};

std::unique_ptr<FileSystem> MakePosixFileSystem();

// Maps an errno value to the program's error number (ENOENT 53, ENOSPC 61, EROFS 70, ...).
std::int16_t ErrorNumberOf(int errno_value);

}  // namespace vortaniq
