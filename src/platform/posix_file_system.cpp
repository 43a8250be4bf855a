#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_names.h"
#include "platform/numbered_error.h"
#include "platform/system_call.h"

namespace vortaniq {

std::int16_t ErrorNumberOf(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return kFileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
      return kPathFileAccessError;
    case EROFS:
    case EBUSY:
    case ETXTBSY:
      return kDiskWriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
      return kBadFileName;
    case ENOTDIR:
      return kPathNotFound;
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    case ENOMEM:
      return kOutOfMemory;
    case EIO:
    default:
      return kDeviceIoError;
  }
}

namespace {

using Call = SystemCallName;

constexpr std::size_t kCopyBufferSize = 64 * 1024;

[[noreturn]] void RaiseErrno() { Raise(ErrorNumberOf(errno)); }

FileIdentity IdentityFrom(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool IsDirectory(const std::string& path) {
  struct stat status {};
  return CallSystem(Call::kStat, [&] { return ::stat(path.c_str(), &status); }) == 0 &&
         S_ISDIR(status.st_mode);
}

std::string ParentOf(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Raises the failure of the last call on `path`: a missing file is 53, but 76 when the directory
// it should be in is missing.
[[noreturn]] void RaiseForPath(const std::string& path) {
  const int failure = errno;
  if (failure == ENOENT && !IsDirectory(ParentOf(path))) Raise(kPathNotFound);
  Raise(ErrorNumberOf(failure));
}

// A directory that is missing is a path not found.
std::int16_t DirectoryErrorNumberOf(int errno_value) {
  return errno_value == ENOENT ? std::int16_t{kPathNotFound} : ErrorNumberOf(errno_value);
}

std::string JoinPath(const std::string& directory, std::string_view entry) {
  if (directory.empty()) return std::string(entry);
  std::string path = directory;
  if (path.back() != '/') path += '/';
  path.append(entry);
  return path;
}

// A file open on the machine. The descriptor is closed when the object goes, if Close() has not
// done it already.
class PosixFile final : public FileHandle {
 public:
  explicit PosixFile(int descriptor) : descriptor_(descriptor) {}
  ~PosixFile() override {
    if (descriptor_ >= 0) CallSystem(Call::kClose, [&] { return ::close(descriptor_); });
  }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override {
    const ssize_t count =
        CallSystem(Call::kRead, [&] { return ::read(descriptor_, buffer, size); });
    if (count < 0) RaiseErrno();
    return static_cast<std::size_t>(count);
  }

  void Write(const char* data, std::size_t size) override {
    while (size > 0) {
      const ssize_t count =
          CallSystem(Call::kWrite, [&] { return ::write(descriptor_, data, size); });
      if (count < 0) RaiseErrno();
      if (count == 0) Raise(kDiskFull);
      data += count;
      size -= static_cast<std::size_t>(count);
    }
  }

  void Close() override {
    const int descriptor = std::exchange(descriptor_, -1);
    if (CallSystem(Call::kClose, [&] { return ::close(descriptor); }) < 0) RaiseErrno();
  }

  void Rewind() override {
    if (CallSystem(Call::kSeek, [&] { return ::lseek(descriptor_, 0, SEEK_SET); }) < 0) {
      RaiseErrno();
    }
  }

  void Sync() {
    if (CallSystem(Call::kFsync, [&] { return ::fsync(descriptor_); }) < 0) RaiseErrno();
  }

  [[nodiscard]] int descriptor() const { return descriptor_; }
  [[nodiscard]] const FileIdentity& identity() const { return identity_; }
  void set_identity(const FileIdentity& identity) { identity_ = identity; }

 private:
  int descriptor_;
  FileIdentity identity_;
};

// Opens a file without waiting: a FIFO would hold the program until another one opened its other
// end. A directory is refused, and so is reading anything but a regular file (a FIFO or a device
// reads as nothing useful, or without end). Reads and writes of the open file wait as usual.
std::unique_ptr<PosixFile> OpenNative(const std::string& path, int flags) {
  const int descriptor = CallSystem(
      Call::kOpen, [&] { return ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666); });
  if (descriptor < 0) RaiseForPath(path);
  auto file = std::make_unique<PosixFile>(descriptor);
  struct stat status {};
  if (CallSystem(Call::kStat, [&] { return ::fstat(descriptor, &status); }) < 0) RaiseErrno();
  const bool reading = (flags & O_ACCMODE) == O_RDONLY;
  if (S_ISDIR(status.st_mode) || (reading && !S_ISREG(status.st_mode))) {
    Raise(kPathFileAccessError);
  }
  const int status_flags =
      CallSystem(Call::kFileControl, [&] { return ::fcntl(descriptor, F_GETFL); });
  if (status_flags < 0 || CallSystem(Call::kFileControl, [&] {
                            return ::fcntl(descriptor, F_SETFL, status_flags & ~O_NONBLOCK);
                          }) < 0) {
    RaiseErrno();
  }
  file->set_identity(IdentityFrom(status));
  return file;
}

class DirectoryStream {
 public:
  explicit DirectoryStream(const std::string& path)
      : directory_(CallSystem(Call::kOpenDirectory, [&] { return ::opendir(path.c_str()); })),
        failure_(directory_ == nullptr ? errno : 0) {}
  ~DirectoryStream() {
    if (directory_ != nullptr) ::closedir(directory_);
  }
  DirectoryStream(const DirectoryStream&) = delete;
  DirectoryStream& operator=(const DirectoryStream&) = delete;

  [[nodiscard]] bool is_open() const { return directory_ != nullptr; }
  // errno of the failed opening.
  [[nodiscard]] int failure() const { return failure_; }
  [[nodiscard]] int descriptor() const { return ::dirfd(directory_); }

  // The next entry's name, or nothing at the end of the directory.
  std::optional<std::string_view> Next() {
    const dirent* entry = CallSystem(Call::kReadDirectory, [&] { return ::readdir(directory_); });
    if (entry == nullptr) {
      if (errno != 0) RaiseErrno();
      return std::nullopt;
    }
    return std::string_view(entry->d_name);
  }

 private:
  DIR* directory_;
  int failure_;
};

bool NameExists(const std::string& path) {
  struct stat status {};
  return CallSystem(Call::kStat, [&] { return ::lstat(path.c_str(), &status); }) == 0;
}

// The entry of `directory` named `wanted` without regard to case. Nothing when there is none or
// the directory cannot be read (the operation on the name then reports why). Several entries
// that differ only in case leave no way to choose: 64.
std::optional<std::string> FindCaseVariant(const std::string& directory, std::string_view wanted) {
  DirectoryStream stream(directory);
  if (!stream.is_open()) return std::nullopt;
  std::optional<std::string> found;
  while (const std::optional<std::string_view> name = stream.Next()) {
    if (*name == "." || *name == ".." || !EqualIgnoringCase(*name, wanted)) continue;
    if (found) Raise(kBadFileName);
    found = std::string(*name);
  }
  return found;
}

// The native path of a DOS name. Each component that does not exist as written is looked up in
// its directory without regard to case; from the first one not found on, the rest stays as
// written, and the operation on the path reports what is missing.
std::string ResolveName(std::string_view dos_name) {
  const std::string native = NativeName(dos_name);
  std::string path = !native.empty() && native.front() == '/' ? "/" : "";
  bool looking = true;
  std::size_t start = 0;
  while (start <= native.size()) {
    std::size_t end = native.find('/', start);
    if (end == std::string::npos) end = native.size();
    const std::string_view component(native.data() + start, end - start);
    start = end + 1;
    if (component.empty()) continue;
    std::string candidate = JoinPath(path, component);
    if (looking && component != "." && component != ".." && !NameExists(candidate)) {
      if (std::optional<std::string> variant =
              FindCaseVariant(path.empty() ? "." : path, component)) {
        candidate = JoinPath(path, *variant);
      } else {
        looking = false;
      }
    }
    path = std::move(candidate);
  }
  if (path.empty()) return ".";
  // "NAME\" must name a directory, as it does on the machine.
  if (native.back() == '/' && path.back() != '/') path += '/';
  return path;
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path) {
  struct stat status {};
  if (CallSystem(Call::kStat, [&] { return ::stat(path.c_str(), &status); }) < 0)
    return std::nullopt;
  return IdentityFrom(status);
}

EntryKind KindOf(const DirectoryStream& stream, std::string_view name) {
  const std::string entry(name);
  struct stat status {};
  const int result = CallSystem(
      Call::kStat, [&] { return ::fstatat(stream.descriptor(), entry.c_str(), &status, 0); });
  return result == 0 && S_ISDIR(status.st_mode) ? EntryKind::kDirectory : EntryKind::kFile;
}

// A file beside the copy's target that takes the new content; it is removed unless it has been
// renamed over the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& directory) {
    static unsigned serial = 0;
    for (int attempt = 0;; ++attempt) {
      path_ = JoinPath(directory,
                       ".~vortaniq-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
      const int descriptor = CallSystem(Call::kOpen, [&] {
        return ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      });
      if (descriptor >= 0) {
        file_ = std::make_unique<PosixFile>(descriptor);
        return;
      }
      if (errno != EEXIST || attempt == 100) RaiseForPath(path_);
    }
  }
  ~TemporaryFile() {
    if (kept_) return;
    file_.reset();
    CallSystem(Call::kUnlink, [&] { return ::unlink(path_.c_str()); });
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  PosixFile& file() { return *file_; }

  void RenameOver(const std::string& target) {
    if (CallSystem(Call::kRename, [&] { return ::rename(path_.c_str(), target.c_str()); }) < 0) {
      RaiseForPath(target);
    }
    kept_ = true;
  }

 private:
  std::string path_;
  std::unique_ptr<PosixFile> file_;
  bool kept_ = false;
};

// Makes the rename itself last; a failure here loses nothing that the user could act on.
void SyncDirectoryQuietly(const std::string& directory) {
  const int descriptor = CallSystem(
      Call::kOpen, [&] { return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (descriptor < 0) return;
  CallSystem(Call::kFsync, [&] { return ::fsync(descriptor); });
  CallSystem(Call::kClose, [&] { return ::close(descriptor); });
}

}  // namespace

std::unique_ptr<FileHandle> PosixFileSystem::OpenForReading(std::string_view name) {
  return OpenNative(ResolveName(name), O_RDONLY);
}

std::unique_ptr<FileHandle> PosixFileSystem::OpenForWriting(std::string_view name) {
  return OpenNative(ResolveName(name), O_WRONLY | O_CREAT | O_TRUNC);
}

// In the directory TMPDIR names, as other programs put theirs, and removed at once: the file
// goes when it is closed, also when the program is killed.
std::unique_ptr<FileHandle> PosixFileSystem::OpenScratch() {
  const char* directory = std::getenv("TMPDIR");
  std::string path = JoinPath(directory != nullptr && *directory != '\0' ? directory : "/tmp",
                              ".~vortaniq-scratch-XXXXXX");
  const int descriptor =
      CallSystem(Call::kOpen, [&] { return ::mkostemp(path.data(), O_CLOEXEC); });
  if (descriptor < 0) RaiseForPath(path);
  auto file = std::make_unique<PosixFile>(descriptor);
  if (CallSystem(Call::kUnlink, [&] { return ::unlink(path.c_str()); }) < 0) RaiseErrno();
  return file;
}

std::optional<FileIdentity> PosixFileSystem::Identify(std::string_view name) {
  return IdentityOfPath(ResolveName(name));
}

bool PosixFileSystem::IsDevice(std::string_view name) {
  const std::string path = ResolveName(name);
  struct stat status {};
  if (CallSystem(Call::kStat, [&] { return ::stat(path.c_str(), &status); }) < 0) return false;
  return !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

bool PosixFileSystem::IsDirectory(std::string_view name) {
  const std::string path = ResolveName(name);
  struct stat status {};
  if (CallSystem(Call::kStat, [&] { return ::stat(path.c_str(), &status); }) < 0) return false;
  return S_ISDIR(status.st_mode);
}

FileIdentity PosixFileSystem::IdentityOf(const FileHandle& handle) {
  const auto* file = dynamic_cast<const PosixFile*>(&handle);
  if (file == nullptr) Raise(kBadFileNumber);
  return file->identity();
}

std::vector<DirectoryEntry> PosixFileSystem::List(std::string_view pattern) {
  const ListingPattern split = SplitListingPattern(pattern);
  const std::string directory = split.directory.empty() ? "." : ResolveName(split.directory);
  DirectoryStream stream(directory);
  if (!stream.is_open()) {
    Raise(DirectoryErrorNumberOf(stream.failure()));
  }
  // The root of a drive has no "." and "..".
  const bool root = IdentityOfPath(directory) == IdentityOfPath("/");
  std::vector<DirectoryEntry> entries;
  while (const std::optional<std::string_view> name = stream.Next()) {
    const bool dot_entry = *name == "." || *name == "..";
    if (dot_entry ? root : name->front() == '.') continue;
    if (!MatchesDosPattern(*name, split.entries)) continue;
    entries.push_back({std::string(*name), KindOf(stream, *name)});
  }
  return entries;
}

std::string PosixFileSystem::CurrentDirectory() {
  std::string buffer(256, '\0');
  while (CallSystem(Call::kCurrentDirectory,
                    [&] { return ::getcwd(buffer.data(), buffer.size()); }) == nullptr) {
    if (errno != ERANGE) Raise(DirectoryErrorNumberOf(errno));
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  return "C:" + buffer;
}

void PosixFileSystem::ChangeDirectory(std::string_view path) {
  if (WithoutDrive(path).empty()) Raise(kPathNotFound);
  const std::string native = ResolveName(path);
  if (CallSystem(Call::kChangeDirectory, [&] { return ::chdir(native.c_str()); }) < 0) {
    Raise(DirectoryErrorNumberOf(errno));
  }
}

std::uint64_t PosixFileSystem::FreeSpace() {
  struct statvfs status {};
  if (CallSystem(Call::kFileSystemStatus, [&] { return ::statvfs(".", &status); }) < 0)
    RaiseErrno();
  const auto blocks = static_cast<std::uint64_t>(status.f_bavail);
  const auto block_size =
      static_cast<std::uint64_t>(status.f_frsize != 0 ? status.f_frsize : status.f_bsize);
  if (block_size != 0 && blocks > std::numeric_limits<std::uint64_t>::max() / block_size) {
    return std::numeric_limits<std::uint64_t>::max();
  }
  return blocks * block_size;
}

// The new content goes to a temporary file beside the target, which replaces the target only once
// it is complete and on the disk: a full disk or a failing device in the middle of the copy leaves
// the target as it was.
void PosixFileSystem::CopyFile(std::string_view source, std::string_view target) {
  const std::unique_ptr<PosixFile> from = OpenNative(ResolveName(source), O_RDONLY);
  std::string target_path = ResolveName(target);
  struct stat target_status {};
  const bool target_exists =
      CallSystem(Call::kStat, [&] { return ::stat(target_path.c_str(), &target_status); }) == 0;
  if (target_exists) {
    if (S_ISDIR(target_status.st_mode)) Raise(kPathFileAccessError);
    // Through a symbolic link to the file it names, so that the link stays a link.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(target_path.c_str(), nullptr),
                                                           &std::free);
    if (real != nullptr) target_path = real.get();
  }

  TemporaryFile temporary(ParentOf(target_path));
  PosixFile& to = temporary.file();
  if (target_exists) {
    // The owner first: a change of owner may clear mode bits that the copy must keep.
    CallSystem(Call::kChangeMode, [&] {
      return ::fchown(to.descriptor(), target_status.st_uid, target_status.st_gid);
    });
    if (CallSystem(Call::kChangeMode,
                   [&] { return ::fchmod(to.descriptor(), target_status.st_mode & 07777); }) < 0) {
      RaiseErrno();
    }
  }
  std::vector<char> buffer(kCopyBufferSize);
  while (const std::size_t count = from->Read(buffer.data(), buffer.size()))
    to.Write(buffer.data(), count);
  to.Sync();
  to.Close();
  temporary.RenameOver(target_path);
  SyncDirectoryQuietly(ParentOf(target_path));
}

void PosixFileSystem::Rename(std::string_view source, std::string_view target) {
  const std::string from = ResolveName(source);
  const std::string to = ResolveName(target);
  if (CallSystem(Call::kRename, [&] { return ::rename(from.c_str(), to.c_str()); }) < 0) {
    RaiseErrno();
  }
}

void PosixFileSystem::Remove(std::string_view name) {
  const std::string path = ResolveName(name);
  if (CallSystem(Call::kUnlink, [&] { return ::unlink(path.c_str()); }) < 0) RaiseErrno();
}

std::unique_ptr<FileSystem> MakePosixFileSystem() { return std::make_unique<PosixFileSystem>(); }

}  // namespace vortaniq
