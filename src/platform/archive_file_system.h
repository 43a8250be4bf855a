#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vortaniq {

// A file system in which the files of zip archives have names of their own ("board.zip/top.gbr"
// for the entry "top.gbr" of "board.zip"), given by AddEntry; every other name is the underlying
// file system's. An entry is identified as its archive, so that nothing written replaces it.
class ArchiveFileSystem final : public FileSystem {
 public:
  explicit ArchiveFileSystem(FileSystem& base) : base_(base) {}

  // The name under which the entry can be opened.
  std::string AddEntry(std::string_view archive, std::string_view entry);

  std::unique_ptr<FileHandle> OpenForReading(std::string_view name) override;
  std::unique_ptr<FileHandle> OpenForWriting(std::string_view name) override {
    return base_.OpenForWriting(name);
  }
  std::unique_ptr<FileHandle> OpenScratch() override { return base_.OpenScratch(); }
  std::optional<FileIdentity> Identify(std::string_view name) override;
  bool IsDevice(std::string_view name) override;
  bool IsDirectory(std::string_view name) override;
  FileIdentity IdentityOf(const FileHandle& handle) override;
  std::vector<DirectoryEntry> List(std::string_view pattern) override {
    return base_.List(pattern);
  }
  std::string CurrentDirectory() override { return base_.CurrentDirectory(); }
  void ChangeDirectory(std::string_view path) override { base_.ChangeDirectory(path); }
  std::uint64_t FreeSpace() override { return base_.FreeSpace(); }
  void CopyFile(std::string_view source, std::string_view target) override {
    base_.CopyFile(source, target);
  }
  void Rename(std::string_view source, std::string_view target) override {
    base_.Rename(source, target);
  }
  void Remove(std::string_view name) override { base_.Remove(name); }

 private:
  struct Entry {
    std::string name;  // as given to AddEntry's caller
    std::string archive;
    std::string entry;
  };
  [[nodiscard]] const Entry* Find(std::string_view name) const;

  FileSystem& base_;
  std::vector<Entry> entries_;
};

}  // namespace vortaniq
