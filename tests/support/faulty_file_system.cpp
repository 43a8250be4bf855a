#include "support/faulty_file_system.h"

#include <algorithm>
#include <utility>

#include "platform/ascii.h"
#include "platform/numbered_error.h"

namespace vortaniq {

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); }) != text.end();
}

}  // namespace

// A file of the wrapped file system whose reads, writes and close fail as the faults say. The
// faults are looked up at each call, so a fault set while the file is open still takes effect.
class FaultyHandle final : public FileHandle {
 public:
  FaultyHandle(const FaultyFileSystem& owner, std::string name, std::unique_ptr<FileHandle> inner)
      : owner_(owner), name_(std::move(name)), inner_(std::move(inner)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    if (const FaultyFileSystem::Fault* fault =
            owner_.FaultFor(FaultyFileSystem::Operation::kRead, name_)) {
      if (read_ >= fault->after_bytes) Raise(fault->number);
      size = static_cast<std::size_t>(std::min<std::uint64_t>(size, fault->after_bytes - read_));
    }
    const std::size_t count = inner_->Read(buffer, size);
    read_ += count;
    return count;
  }

  // Like a disk that fills up: the bytes that fit are written, then the write fails.
  void Write(const char* data, std::size_t size) override {
    if (const FaultyFileSystem::Fault* fault =
            owner_.FaultFor(FaultyFileSystem::Operation::kWrite, name_)) {
      const std::uint64_t room = fault->after_bytes > written_ ? fault->after_bytes - written_ : 0;
      if (size > room) {
        const auto fitting = static_cast<std::size_t>(room);
        inner_->Write(data, fitting);
        written_ += fitting;
        Raise(fault->number);
      }
    }
    inner_->Write(data, size);
    written_ += size;
  }

  void Close() override {
    inner_->Close();
    if (const FaultyFileSystem::Fault* fault =
            owner_.FaultFor(FaultyFileSystem::Operation::kClose, name_)) {
      Raise(fault->number);
    }
  }

  void Rewind() override { inner_->Rewind(); }

  [[nodiscard]] const FileHandle& inner() const { return *inner_; }

 private:
  const FaultyFileSystem& owner_;
  std::string name_;
  std::unique_ptr<FileHandle> inner_;
  std::uint64_t read_ = 0;
  std::uint64_t written_ = 0;
};

void FaultyFileSystem::Fail(Fault fault) { faults_.push_back(std::move(fault)); }

void FaultyFileSystem::Fail(Operation operation, std::int16_t number, std::string name_part,
                            std::uint64_t after_bytes) {
  Fail({operation, number, std::move(name_part), after_bytes});
}

void FaultyFileSystem::Heal() { faults_.clear(); }

const FaultyFileSystem::Fault* FaultyFileSystem::FaultFor(Operation operation,
                                                          std::string_view name) const {
  for (const Fault& fault : faults_) {
    if (fault.operation == operation && ContainsIgnoringCase(name, fault.name_part)) return &fault;
  }
  return nullptr;
}

std::unique_ptr<FileHandle> FaultyFileSystem::OpenForReading(std::string_view name) {
  if (const Fault* fault = FaultFor(Operation::kOpenForReading, name)) Raise(fault->number);
  return std::make_unique<FaultyHandle>(*this, std::string(name), inner_.OpenForReading(name));
}

std::unique_ptr<FileHandle> FaultyFileSystem::OpenForWriting(std::string_view name) {
  if (const Fault* fault = FaultFor(Operation::kOpenForWriting, name)) Raise(fault->number);
  return std::make_unique<FaultyHandle>(*this, std::string(name), inner_.OpenForWriting(name));
}

std::unique_ptr<FileHandle> FaultyFileSystem::OpenScratch() {
  if (const Fault* fault = FaultFor(Operation::kOpenScratch, kScratchName)) Raise(fault->number);
  return std::make_unique<FaultyHandle>(*this, std::string(kScratchName), inner_.OpenScratch());
}

std::optional<FileIdentity> FaultyFileSystem::Identify(std::string_view name) {
  return inner_.Identify(name);
}

FileIdentity FaultyFileSystem::IdentityOf(const FileHandle& handle) {
  const auto* faulty = dynamic_cast<const FaultyHandle*>(&handle);
  return inner_.IdentityOf(faulty != nullptr ? faulty->inner() : handle);
}

std::vector<DirectoryEntry> FaultyFileSystem::List(std::string_view pattern) {
  if (const Fault* fault = FaultFor(Operation::kList, pattern)) Raise(fault->number);
  return inner_.List(pattern);
}

std::string FaultyFileSystem::CurrentDirectory() { return inner_.CurrentDirectory(); }

void FaultyFileSystem::ChangeDirectory(std::string_view path) {
  if (const Fault* fault = FaultFor(Operation::kChangeDirectory, path)) Raise(fault->number);
  inner_.ChangeDirectory(path);
}

std::uint64_t FaultyFileSystem::FreeSpace() { return inner_.FreeSpace(); }

// A failing copy fails before the target is touched, as the real copy leaves the target whole.
void FaultyFileSystem::CopyFile(std::string_view source, std::string_view target) {
  if (const Fault* fault = FaultFor(Operation::kCopy, target)) Raise(fault->number);
  inner_.CopyFile(source, target);
}

void FaultyFileSystem::Rename(std::string_view source, std::string_view target) {
  if (const Fault* fault = FaultFor(Operation::kRename, target)) Raise(fault->number);
  inner_.Rename(source, target);
}

void FaultyFileSystem::Remove(std::string_view name) { inner_.Remove(name); }

}  // namespace vortaniq
