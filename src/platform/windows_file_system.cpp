#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_names.h"
#include "platform/native_file_system.h"
#include "platform/numbered_error.h"
#include "platform/windows_errors.h"
#include "platform/windows_text.h"

// Every file is opened through the Windows API, never through a C runtime's text mode: the bytes
// written are the bytes in the file (the program writes its own CR LF) and the bytes read are
// the bytes of the file.

namespace vortaniq {

namespace {

constexpr std::size_t kCopyBufferSize = 64 * 1024;
// ReadFile and WriteFile take at most this many bytes at once.
constexpr std::size_t kLargestTransfer = 1u << 30;

// A DOS name as Windows takes it: "/" and "\" both separate directories, and the drive prefix
// names a drive of the machine.
std::wstring WindowsName(std::string_view dos_name) { return WideFromAnsi(dos_name); }

FileIdentity IdentityFrom(const BY_HANDLE_FILE_INFORMATION& information) {
  return {information.dwVolumeSerialNumber,
          (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

// A file open on the machine. The handle is closed when the object goes, if Close() has not
// done it already.
class WindowsFile final : public FileHandle {
 public:
  explicit WindowsFile(HANDLE handle) : handle_(handle) {}
  ~WindowsFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  WindowsFile(const WindowsFile&) = delete;
  WindowsFile& operator=(const WindowsFile&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(std::min(size, kLargestTransfer));
    if (!ReadFile(handle_, buffer, wanted, &got, nullptr)) {
      // The writer of a pipe has closed it: the end of the input.
      if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
      RaiseLastWindowsError();
    }
    return got;
  }

  void Write(const char* data, std::size_t size) override {
    while (size > 0) {
      DWORD written = 0;
      const auto part = static_cast<DWORD>(std::min(size, kLargestTransfer));
      if (!WriteFile(handle_, data, part, &written, nullptr)) RaiseLastWindowsError();
      if (written == 0) Raise(kDiskFull);
      data += written;
      size -= written;
    }
  }

  void Close() override {
    const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
    if (!CloseHandle(handle)) RaiseLastWindowsError();
  }

  void Rewind() override {
    if (!SetFilePointerEx(handle_, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) RaiseLastWindowsError();
  }

  void Sync() {
    if (!FlushFileBuffers(handle_)) RaiseLastWindowsError();
  }

  [[nodiscard]] HANDLE handle() const { return handle_; }
  [[nodiscard]] const FileIdentity& identity() const { return identity_; }
  void set_identity(const FileIdentity& identity) { identity_ = identity; }

 private:
  HANDLE handle_;
  FileIdentity identity_;
};

enum class Access { kRead, kWrite };

// Opens a file; a directory is refused, and so is reading anything but a file on a disk (a
// device or a pipe reads as nothing useful, or without end).
std::unique_ptr<WindowsFile> OpenNative(const std::wstring& path, Access access,
                                        DWORD extra_flags = 0) {
  const bool reading = access == Access::kRead;
  const HANDLE handle = CreateFileW(path.c_str(), reading ? GENERIC_READ : GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    reading ? OPEN_EXISTING : CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | extra_flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) RaiseLastWindowsError();
  auto file = std::make_unique<WindowsFile>(handle);
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_DISK) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) RaiseLastWindowsError();
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      Raise(kPathFileAccessError);
    }
    file->set_identity(IdentityFrom(information));
  } else if (reading) {
    Raise(kPathFileAccessError);
  }
  return file;
}

// A handle on whatever a name refers to, a directory included, for asking what it is.
class QueryHandle {
 public:
  explicit QueryHandle(const std::wstring& path)
      : handle_(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
  ~QueryHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  QueryHandle(const QueryHandle&) = delete;
  QueryHandle& operator=(const QueryHandle&) = delete;

  [[nodiscard]] bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
  [[nodiscard]] HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_;
};

std::optional<FileIdentity> IdentityOfPath(const std::wstring& path) {
  const QueryHandle query(path);
  if (!query.is_open()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(query.handle(), &information)) return std::nullopt;
  return IdentityFrom(information);
}

// The folder a path names a file in ("" for the current directory), with its separator.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/:");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// A file beside the copy's target that takes the new content; it is removed unless it has been
// renamed over the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::wstring& folder) {
    std::vector<wchar_t> name(MAX_PATH + 1);
    const std::wstring directory = folder.empty() ? L"." : folder;
    if (GetTempFileNameW(directory.c_str(), L"~vq", 0, name.data()) == 0) {
      RaiseLastWindowsError();
    }
    path_ = name.data();
    file_ = OpenNative(path_, Access::kWrite);
  }
  ~TemporaryFile() {
    if (kept_) return;
    file_.reset();
    DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  WindowsFile& file() { return *file_; }

  void RenameOver(const std::wstring& target) {
    if (!MoveFileExW(path_.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      RaiseLastWindowsError();
    }
    kept_ = true;
  }

 private:
  std::wstring path_;
  std::unique_ptr<WindowsFile> file_;
  bool kept_ = false;
};

// Directories are listed by the program's own pattern rules, not by those of FindFirstFile (whose
// "*.*" and "?" differ from the dialogue's and which also matches short names).
class DirectorySearch {
 public:
  explicit DirectorySearch(const std::wstring& folder)
      : handle_(FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &entry_,
                                 FindExSearchNameMatch, nullptr, 0)) {
    if (handle_ == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      // An empty root: nothing to list. A folder that is missing, or a file: 76.
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) {
        ended_ = true;
      } else if (error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY ||
                 error == ERROR_INVALID_NAME) {
        Raise(kPathNotFound);
      } else {
        Raise(ErrorNumberOfWindowsError(error));
      }
    }
  }
  ~DirectorySearch() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
  }
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;

  // The next entry, or nullptr at the end of the directory.
  const WIN32_FIND_DATAW* Next() {
    if (ended_) return nullptr;
    if (!first_) {
      if (!FindNextFileW(handle_, &entry_)) {
        if (GetLastError() != ERROR_NO_MORE_FILES) RaiseLastWindowsError();
        ended_ = true;
        return nullptr;
      }
    }
    first_ = false;
    return &entry_;
  }

 private:
  WIN32_FIND_DATAW entry_{};
  HANDLE handle_;
  bool first_ = true;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<FileHandle> NativeFileSystem::OpenForReading(std::string_view name) {
  return OpenNative(WindowsName(name), Access::kRead);
}

std::unique_ptr<FileHandle> NativeFileSystem::OpenForWriting(std::string_view name) {
  return OpenNative(WindowsName(name), Access::kWrite);
}

// In the folder Windows keeps for temporary files (TMP, TEMP), and removed by Windows when it is
// closed, also when the program is killed.
std::unique_ptr<FileHandle> NativeFileSystem::OpenScratch() {
  std::vector<wchar_t> folder(MAX_PATH + 2);
  if (GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()) == 0) {
    RaiseLastWindowsError();
  }
  std::vector<wchar_t> name(MAX_PATH + 1);
  if (GetTempFileNameW(folder.data(), L"~vq", 0, name.data()) == 0) RaiseLastWindowsError();
  const HANDLE handle =
      CreateFileW(name.data(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                  CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    DeleteFileW(name.data());
    Raise(ErrorNumberOfWindowsError(error));
  }
  return std::make_unique<WindowsFile>(handle);
}

std::optional<FileIdentity> NativeFileSystem::Identify(std::string_view name) {
  return IdentityOfPath(WindowsName(name));
}

bool NativeFileSystem::IsDevice(std::string_view name) {
  const QueryHandle query(WindowsName(name));
  if (!query.is_open()) return false;
  const DWORD type = GetFileType(query.handle());
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

bool NativeFileSystem::IsDirectory(std::string_view name) {
  const DWORD attributes = GetFileAttributesW(WindowsName(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileIdentity NativeFileSystem::IdentityOf(const FileHandle& handle) {
  const auto* file = dynamic_cast<const WindowsFile*>(&handle);
  if (file == nullptr) Raise(kBadFileNumber);
  return file->identity();
}

std::vector<DirectoryEntry> NativeFileSystem::List(std::string_view pattern) {
  const ListingPattern split = SplitListingPattern(pattern);
  // SplitListingPattern drops the drive; it names a drive of this machine.
  const std::string_view drive = pattern.substr(0, pattern.size() - WithoutDrive(pattern).size());
  std::wstring folder = WindowsName(std::string(drive) + split.directory);
  DirectorySearch search(folder);
  std::vector<DirectoryEntry> entries;
  while (const WIN32_FIND_DATAW* entry = search.Next()) {
    if ((entry->dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) continue;
    const std::string name = AnsiFromWide(entry->cFileName);
    if (!MatchesDosPattern(name, split.entries)) continue;
    const bool directory = (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entries.push_back({name, directory ? EntryKind::kDirectory : EntryKind::kFile});
  }
  return entries;
}

std::string NativeFileSystem::CurrentDirectory() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring buffer(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, buffer.data());
  if (length == 0 || length >= size) RaiseLastWindowsError();
  buffer.resize(length);
  return AnsiFromWide(buffer);
}

void NativeFileSystem::ChangeDirectory(std::string_view path) {
  if (WithoutDrive(path).empty()) Raise(kPathNotFound);
  if (!SetCurrentDirectoryW(WindowsName(path).c_str())) {
    const DWORD error = GetLastError();
    // A directory that is missing is a path not found.
    Raise(error == ERROR_FILE_NOT_FOUND ? std::int16_t{kPathNotFound}
                                        : ErrorNumberOfWindowsError(error));
  }
}

std::uint64_t NativeFileSystem::FreeSpace() {
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(nullptr, &available, nullptr, nullptr)) RaiseLastWindowsError();
  return available.QuadPart;
}

// The new content goes to a temporary file beside the target, which replaces the target only once
// it is complete and on the disk: a full disk or a failing device in the middle of the copy leaves
// the target as it was.
void NativeFileSystem::CopyFile(std::string_view source, std::string_view target) {
  const std::unique_ptr<WindowsFile> from = OpenNative(WindowsName(source), Access::kRead);
  const std::wstring target_path = WindowsName(target);
  const DWORD attributes = GetFileAttributesW(target_path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    Raise(kPathFileAccessError);
  }
  TemporaryFile temporary(FolderOf(target_path));
  WindowsFile& to = temporary.file();
  std::vector<char> buffer(kCopyBufferSize);
  while (const std::size_t count = from->Read(buffer.data(), buffer.size())) {
    to.Write(buffer.data(), count);
  }
  to.Sync();
  to.Close();
  temporary.RenameOver(target_path);
}

void NativeFileSystem::Rename(std::string_view source, std::string_view target) {
  if (!MoveFileExW(WindowsName(source).c_str(), WindowsName(target).c_str(),
                   MOVEFILE_REPLACE_EXISTING)) {
    RaiseLastWindowsError();
  }
}

void NativeFileSystem::Remove(std::string_view name) {
  if (!DeleteFileW(WindowsName(name).c_str())) RaiseLastWindowsError();
}

std::unique_ptr<FileSystem> MakeNativeFileSystem() { return std::make_unique<NativeFileSystem>(); }

}  // namespace vortaniq
