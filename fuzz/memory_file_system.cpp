#include "memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/dos_names.h"
#include "platform/numbered_error.h"

namespace vortaniq::fuzzing {
namespace {

constexpr std::uint64_t kDevice = 1;
constexpr std::uint64_t kFreeSpace = std::uint64_t{1} << 30;
// The most bytes each read gives, in turn: reads may be short, as from a pipe, and these sizes
// put the ends of the channel's buffer fills at ever different places of the lines.
constexpr std::size_t kPieceSizes[] = {1,  2,   3,   5,   8,   13,  21,   34,   55,
                                       89, 144, 233, 377, 610, 987, 1597, 2584, 4181};

// The name of an entry of the current directory: without drive and a leading "./"; a name
// naming a directory fails as the real file system fails on it.
std::string EntryName(std::string_view dos_name) {
  std::string native = NativeName(dos_name);
  while (native.starts_with("./")) native.erase(0, 2);
  if (native.empty() || native == ".") Raise(kPathFileAccessError);
  if (native.find('/') != std::string::npos) Raise(kPathNotFound);
  return native;
}

class MemoryHandle final : public FileHandle {
 public:
  explicit MemoryHandle(std::shared_ptr<MemoryFileSystem::File> file) : file_(std::move(file)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::string& bytes = file_->bytes;
    const std::size_t piece = kPieceSizes[next_piece_++ % std::size(kPieceSizes)];
    const std::size_t count =
        std::min({size, piece, bytes.size() - std::min(offset_, bytes.size())});
    std::memcpy(buffer, bytes.data() + offset_, count);
    offset_ += count;
    return count;
  }
  void Write(const char* data, std::size_t size) override { file_->bytes.append(data, size); }
  void Close() override {}
  void Rewind() override { offset_ = 0; }
  [[nodiscard]] std::uint64_t serial() const { return file_->serial; }

 private:
  std::shared_ptr<MemoryFileSystem::File> file_;
  std::size_t offset_ = 0;
  std::size_t next_piece_ = 0;
};

}  // namespace

void MemoryFileSystem::Put(std::string_view name, std::string_view bytes) {
  FindOrCreate(name)->bytes.assign(bytes);
}

std::optional<std::string> MemoryFileSystem::Get(std::string_view name) const {
  const std::shared_ptr<File> file = Find(name);
  if (file == nullptr) return std::nullopt;
  return file->bytes;
}

std::shared_ptr<MemoryFileSystem::File> MemoryFileSystem::Find(std::string_view name) const {
  const std::string entry = EntryName(name);
  for (const std::shared_ptr<File>& file : files_) {
    if (EqualIgnoringCase(file->name, entry)) return file;
  }
  return nullptr;
}

std::shared_ptr<MemoryFileSystem::File> MemoryFileSystem::FindOrCreate(std::string_view name) {
  if (std::shared_ptr<File> file = Find(name)) return file;
  files_.push_back(std::make_shared<File>(File{EntryName(name), {}, next_serial_++}));
  return files_.back();
}

std::unique_ptr<FileHandle> MemoryFileSystem::OpenForReading(std::string_view name) {
  std::shared_ptr<File> file = Find(name);
  if (file == nullptr) Raise(kFileNotFound);
  return std::make_unique<MemoryHandle>(std::move(file));
}

std::unique_ptr<FileHandle> MemoryFileSystem::OpenForWriting(std::string_view name) {
  std::shared_ptr<File> file = FindOrCreate(name);
  file->bytes.clear();
  return std::make_unique<MemoryHandle>(std::move(file));
}

// A file of no name that no listing shows; its bytes go with its handle.
std::unique_ptr<FileHandle> MemoryFileSystem::OpenScratch() {
  return std::make_unique<MemoryHandle>(std::make_shared<File>(File{"", {}, next_serial_++}));
}

std::optional<FileIdentity> MemoryFileSystem::Identify(std::string_view name) {
  const std::shared_ptr<File> file = Find(name);
  if (file == nullptr) return std::nullopt;
  return FileIdentity{kDevice, file->serial};
}

FileIdentity MemoryFileSystem::IdentityOf(const FileHandle& handle) {
  const auto* file = dynamic_cast<const MemoryHandle*>(&handle);
  if (file == nullptr) Raise(kBadFileNumber);
  return {kDevice, file->serial()};
}

std::vector<DirectoryEntry> MemoryFileSystem::List(std::string_view pattern) {
  const ListingPattern split = SplitListingPattern(pattern);
  if (!split.directory.empty()) Raise(kPathNotFound);
  std::vector<DirectoryEntry> entries;
  for (const char* dot : {".", ".."}) {
    if (MatchesDosPattern(dot, split.entries)) entries.push_back({dot, EntryKind::kDirectory});
  }
  for (const std::shared_ptr<File>& file : files_) {
    if (MatchesDosPattern(file->name, split.entries)) {
      entries.push_back({file->name, EntryKind::kFile});
    }
  }
  return entries;
}

std::string MemoryFileSystem::CurrentDirectory() { return "C:/"; }

void MemoryFileSystem::ChangeDirectory(std::string_view path) {
  const std::string native = NativeName(path);
  if (native != "." && native != "./" && native != "/") Raise(kPathNotFound);
}

std::uint64_t MemoryFileSystem::FreeSpace() { return kFreeSpace; }

void MemoryFileSystem::CopyFile(std::string_view source, std::string_view target) {
  const std::shared_ptr<File> from = Find(source);
  if (from == nullptr) Raise(kFileNotFound);
  std::string bytes = from->bytes;
  FindOrCreate(target)->bytes = std::move(bytes);
}

void MemoryFileSystem::Rename(std::string_view source, std::string_view target) {
  CopyFile(source, target);
  Remove(source);
}

void MemoryFileSystem::Remove(std::string_view name) {
  const std::shared_ptr<File> file = Find(name);
  if (file == nullptr) Raise(kFileNotFound);
  std::erase(files_, file);
}

}  // namespace vortaniq::fuzzing
