#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace vortaniq {

// Wraps a file system and makes chosen operations fail with a chosen error number, so that tests
// reach disk full, write-protected media and device errors although they run as root.
class FaultyFileSystem final : public FileSystem {
 public:
  enum class Operation {
    kOpenForReading,
    kOpenForWriting,
    kOpenScratch,
    kRead,
    kWrite,
    kClose,
    kList,
    kChangeDirectory,
    kCopy,
    kRename
  };

  // The name by which faults find the scratch files, which have none of their own.
  static constexpr char kScratchName[] = "(scratch)";

  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

  // An injected failure: `operation` fails with `number` on every file whose name contains
  // `name_part` (all files when empty), after `after_bytes` bytes have passed for reads and
  // writes. Tests list them in tables, a row a failure.
  struct Fault {
    Operation operation;
    std::int16_t number;
    std::string name_part;
    std::uint64_t after_bytes = 0;
  };

  void Fail(Fault fault);
  void Fail(Operation operation, std::int16_t number, std::string name_part = "",
            std::uint64_t after_bytes = 0);
  void Heal();

  std::unique_ptr<FileHandle> OpenForReading(std::string_view name) override;
  std::unique_ptr<FileHandle> OpenForWriting(std::string_view name) override;
  std::unique_ptr<FileHandle> OpenScratch() override;
  std::optional<FileIdentity> Identify(std::string_view name) override;
  bool IsDevice(std::string_view name) override { return inner_.IsDevice(name); }
  bool IsDirectory(std::string_view name) override { return inner_.IsDirectory(name); }
  FileIdentity IdentityOf(const FileHandle& handle) override;
  std::vector<DirectoryEntry> List(std::string_view pattern) override;
  std::string CurrentDirectory() override;
  void ChangeDirectory(std::string_view path) override;
  std::uint64_t FreeSpace() override;
  void CopyFile(std::string_view source, std::string_view target) override;
  void Rename(std::string_view source, std::string_view target) override;
  void Remove(std::string_view name) override;

 private:
  [[nodiscard]] const Fault* FaultFor(Operation operation, std::string_view name) const;
  friend class FaultyHandle;

  FileSystem& inner_;
  std::vector<Fault> faults_;
};

}  // namespace vortaniq
