#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numbered_error.h"

namespace vortaniq {

// Names handed to the file system are DOS-style names as the user typed them: "\" and "/" both
// separate directories, a drive prefix "X:" names the one drive there is, and a name that does not
// exist as written is looked up without regard to case. Every failure is raised as a NumberedError
// with the program's error numbers (53 file not found, 75 access denied, 76 path not found, ...).

// An open file. Reads and writes go straight to the operating system; buffering is the
// channel's job.
class FileHandle {
 public:
  virtual ~FileHandle() = default;
  // Reads up to size bytes; returns 0 at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  // Writes all bytes or raises (61 disk full, 57 device error, ...).
  virtual void Write(const char* data, std::size_t size) = 0;
  // Closes the file; raises when the last data could not be written.
  virtual void Close() = 0;
  // Goes back to the first byte, so that what was written can be read (a scratch file). Raises
  // 54 where the file cannot go back.
  virtual void Rewind() { Raise(kBadFileMode); }
};

// Identifies a file independently of the name it was opened by.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

enum class EntryKind { kFile, kDirectory };

struct DirectoryEntry {
  std::string name;  // as the file system holds it
  EntryKind kind = EntryKind::kFile;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual std::unique_ptr<FileHandle> OpenForReading(std::string_view name) = 0;
  // Creates the file or empties an existing one (also one whose name differs only in case).
  virtual std::unique_ptr<FileHandle> OpenForWriting(std::string_view name) = 0;
  // A file of no name, for reading and writing, gone when closed: room for what a program
  // gathers on the disk rather than in memory.
  virtual std::unique_ptr<FileHandle> OpenScratch() = 0;
  // The identity of the file a name refers to, or nothing when it does not exist.
  virtual std::optional<FileIdentity> Identify(std::string_view name) = 0;
  // True when the name refers (through any symbolic links) to something that is neither a
  // regular file nor a directory: a device or a FIFO, which can be written but not replaced.
  virtual bool IsDevice(std::string_view name) = 0;
  // True when the name refers (through any symbolic links) to a directory.
  virtual bool IsDirectory(std::string_view name) = 0;
  virtual FileIdentity IdentityOf(const FileHandle& handle) = 0;

  // Entries matching a DOS pattern ("*.GBR", "A:", "SUB\*.*", ""), "." and ".." included where
  // the directory has them, hidden entries excluded, in the order the directory yields them.
  // A pattern ending at a drive or directory matches every entry of that directory. Nothing
  // matching gives an empty list; a directory that does not exist raises 76.
  virtual std::vector<DirectoryEntry> List(std::string_view pattern) = 0;
  // The current directory as drive letter, ":" and the native absolute path ("C:/work/pcb").
  virtual std::string CurrentDirectory() = 0;
  // The empty name (also a drive alone) and a missing directory raise 76.
  virtual void ChangeDirectory(std::string_view path) = 0;
  // Bytes available to the user on the drive of the current directory.
  virtual std::uint64_t FreeSpace() = 0;
  // Replaces the content of `target` with that of `source`, so that afterwards `target` holds
  // either its old or its new content completely, never a part.
  virtual void CopyFile(std::string_view source, std::string_view target) = 0;
  // Gives `source` the name `target` in one step, replacing a file of that name.
  virtual void Rename(std::string_view source, std::string_view target) = 0;
  // Removes a file.
  virtual void Remove(std::string_view name) = 0;
};

}  // namespace vortaniq
