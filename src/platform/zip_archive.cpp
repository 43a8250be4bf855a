#include "platform/zip_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <exception>
#include <new>

#include "platform/ascii.h"

namespace vortaniq {
namespace {

// The archive is read in blocks of this size; libarchive may read one block ahead of the file
// it unpacks, which the ratio of a file allows for.
constexpr std::size_t kBlockBytes = 64 * 1024;

std::string MiB(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Why a name cannot stand for a file of the archive, or nothing. Every file is read in place and
// its script named from its last part, so no name reaches the disk; the names that would reach
// beyond the archive's own folder if it were unpacked are refused all the same.
std::string WhyNameIsRefused(std::string_view name, const ArchiveLimits& limits) {
  if (name.empty()) return "it holds a file without a name";
  const std::string quoted = "\"" + std::string(name.substr(0, limits.name_bytes)) + "\"";
  if (name.size() > limits.name_bytes) {
    return "it holds a name longer than " + std::to_string(limits.name_bytes) + " bytes";
  }
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
    return "it holds a name with a control byte: " + quoted;
  }
  const char first = AsciiUpper(name[0]);
  const bool drive = name.size() >= 2 && first >= 'A' && first <= 'Z' && name[1] == ':';
  if (name.front() == '/' || name.front() == '\\' || drive) {
    return "it holds an absolute path: " + quoted;
  }
  std::string_view rest = name;
  while (true) {
    const std::size_t separator = rest.find_first_of("/\\");
    if (rest.substr(0, separator) == "..") return "it holds a name with \"..\": " + quoted;
    if (separator == std::string_view::npos) return {};
    rest.remove_prefix(separator + 1);
  }
}

// The archive's bytes as libarchive asks for them, from a file of the file system. No exception
// may cross libarchive's C code: a failure of the file is kept, and raised again once libarchive
// has given up.
struct Source {
  std::unique_ptr<FileHandle> file;
  std::unique_ptr<char[]> block = std::make_unique<char[]>(kBlockBytes);
  std::exception_ptr failure;
};

la_ssize_t ReadBlock(struct archive* /*archive*/, void* client, const void** buffer) {
  auto& source = *static_cast<Source*>(client);
  try {
    *buffer = source.block.get();
    return static_cast<la_ssize_t>(source.file->Read(source.block.get(), kBlockBytes));
  } catch (...) {
    source.failure = std::current_exception();
    return -1;
  }
}

// One pass through a zip archive, header after header.
class ZipReader {
 public:
  ZipReader(FileSystem& files, std::string_view archive) : archive_(archive_read_new()) {
    if (archive_ == nullptr) throw std::bad_alloc();
    source_.file = files.OpenForReading(archive);
    archive_read_support_format_zip(archive_.get());
    if (archive_read_open(archive_.get(), &source_, nullptr, ReadBlock, nullptr) != ARCHIVE_OK) {
      Fail("not a zip archive");
    }
  }
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // The next entry's header, or nullptr after the last.
  archive_entry* Next() {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(archive_.get(), &entry);
    if (status == ARCHIVE_EOF) return nullptr;
    if (status < ARCHIVE_WARN) Fail(headers_ == 0 ? "not a zip archive" : "it cannot be read");
    ++headers_;
    return entry;
  }
  [[nodiscard]] std::size_t headers() const { return headers_; }

  std::size_t ReadData(char* buffer, std::size_t size) {
    const la_ssize_t read = archive_read_data(archive_.get(), buffer, size);
    if (read < 0) Fail("the file cannot be unpacked");
    return static_cast<std::size_t>(read);
  }
  // The archive's bytes read so far, of every entry.
  [[nodiscard]] std::uint64_t PackedBytesRead() const {
    return static_cast<std::uint64_t>(
        std::max<la_int64_t>(archive_filter_bytes(archive_.get(), -1), 0));
  }
  [[nodiscard]] const FileHandle& file() const { return *source_.file; }

  [[noreturn]] void Fail(const std::string& what) {
    if (source_.failure) std::rethrow_exception(source_.failure);
    const char* why = archive_error_string(archive_.get());
    throw ArchiveError(why != nullptr ? what + " (" + why + ")" : what);
  }

 private:
  struct Free {
    void operator()(struct archive* archive) const { archive_read_free(archive); }
  };
  Source source_;  // outlives the archive, which reads it until it is freed
  std::unique_ptr<struct archive, Free> archive_;
  std::size_t headers_ = 0;
};

// A regular file's name, checked; nothing for an entry of another kind (a folder, a link).
std::optional<std::string_view> RegularFileName(ZipReader& reader, archive_entry* entry,
                                                const ArchiveLimits& limits) {
  if (reader.headers() > limits.entries) {
    throw ArchiveError("it holds more than " + std::to_string(limits.entries) + " entries");
  }
  if (archive_entry_filetype(entry) != AE_IFREG) return std::nullopt;
  const char* name = archive_entry_pathname(entry);
  if (name == nullptr) throw ArchiveError("it holds a name that cannot be read");
  const std::string why = WhyNameIsRefused(name, limits);
  if (!why.empty()) throw ArchiveError(why);
  return std::string_view(name);
}

// A file of the archive as it unpacks, counted against the limits as it is read.
class ZipEntryFile final : public FileHandle {
 public:
  ZipEntryFile(std::unique_ptr<ZipReader> reader, const ArchiveLimits& limits)
      : reader_(std::move(reader)), limits_(limits), packed_at_start_(reader_->PackedBytesRead()) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t read = reader_->ReadData(buffer, size);
    unpacked_ += read;
    if (unpacked_ > limits_.entry_bytes) {
      throw ArchiveError("the file unpacks to more than " + MiB(limits_.entry_bytes));
    }
    // The block read ahead with the file's header may hold all of a small file.
    const std::uint64_t packed = reader_->PackedBytesRead() - packed_at_start_ + kBlockBytes;
    if (unpacked_ > limits_.ratio_free_bytes && unpacked_ / packed > limits_.ratio) {
      throw ArchiveError("the file unpacks to more than " + std::to_string(limits_.ratio) +
                         " times its packed size: refused as a zip bomb");
    }
    return read;
  }
  void Write(const char* /*data*/, std::size_t /*size*/) override { Raise(kBadFileMode); }
  void Close() override {}
  [[nodiscard]] const FileHandle& archive_file() const { return reader_->file(); }

 private:
  std::unique_ptr<ZipReader> reader_;
  ArchiveLimits limits_;
  std::uint64_t packed_at_start_;
  std::uint64_t unpacked_ = 0;
};

}  // namespace

bool IsZipArchiveName(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view extension = name.substr(name.size() - 4);
  return extension[0] == '.' && AsciiUpper(extension[1]) == 'Z' &&
         AsciiUpper(extension[2]) == 'I' && AsciiUpper(extension[3]) == 'P';
}

std::vector<ArchiveEntry> ListZipArchive(FileSystem& files, std::string_view archive,
                                         const ArchiveLimits& limits) {
  ZipReader reader(files, archive);
  std::vector<ArchiveEntry> entries;
  std::uint64_t total = 0;
  while (archive_entry* entry = reader.Next()) {
    const std::optional<std::string_view> name = RegularFileName(reader, entry, limits);
    if (!name) continue;
    const std::uint64_t bytes =
        archive_entry_size_is_set(entry) != 0
            ? static_cast<std::uint64_t>(std::max<la_int64_t>(archive_entry_size(entry), 0))
            : 0;
    if (bytes > limits.entry_bytes) {
      throw ArchiveError("it holds a file of more than " + MiB(limits.entry_bytes) +
                         " unpacked: \"" + std::string(*name) + "\"");
    }
    total += bytes;
    if (total > limits.total_bytes) {
      throw ArchiveError("its files unpack to more than " + MiB(limits.total_bytes));
    }
    entries.push_back({std::string(*name), bytes});
  }
  return entries;
}

std::unique_ptr<FileHandle> OpenZipEntry(FileSystem& files, std::string_view archive,
                                         std::string_view entry, const ArchiveLimits& limits) {
  auto reader = std::make_unique<ZipReader>(files, archive);
  while (archive_entry* header = reader->Next()) {
    if (RegularFileName(*reader, header, limits) == entry) {
      return std::make_unique<ZipEntryFile>(std::move(reader), limits);
    }
  }
  throw ArchiveError("the archive holds no file \"" + std::string(entry) + "\"");
}

const FileHandle* ArchiveOfEntry(const FileHandle& handle) {
  const auto* entry = dynamic_cast<const ZipEntryFile*>(&handle);
  return entry != nullptr ? &entry->archive_file() : nullptr;
}

}  // namespace vortaniq
