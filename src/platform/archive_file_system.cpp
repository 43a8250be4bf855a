#include "platform/archive_file_system.h"

#include "platform/zip_archive.h"

namespace vortaniq {

std::string ArchiveFileSystem::AddEntry(std::string_view archive, std::string_view entry) {
  std::string name = std::string(archive) + "/" + std::string(entry);
  entries_.push_back({name, std::string(archive), std::string(entry)});
  return name;
}

const ArchiveFileSystem::Entry* ArchiveFileSystem::Find(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::unique_ptr<FileHandle> ArchiveFileSystem::OpenForReading(std::string_view name) {
  if (const Entry* entry = Find(name)) return OpenZipEntry(base_, entry->archive, entry->entry);
  return base_.OpenForReading(name);
}

std::optional<FileIdentity> ArchiveFileSystem::Identify(std::string_view name) {
  if (const Entry* entry = Find(name)) return base_.Identify(entry->archive);
  return base_.Identify(name);
}

bool ArchiveFileSystem::IsDevice(std::string_view name) {
  return Find(name) == nullptr && base_.IsDevice(name);
}

bool ArchiveFileSystem::IsDirectory(std::string_view name) {
  return Find(name) == nullptr && base_.IsDirectory(name);
}

FileIdentity ArchiveFileSystem::IdentityOf(const FileHandle& handle) {
  if (const FileHandle* archive = ArchiveOfEntry(handle)) return base_.IdentityOf(*archive);
  return base_.IdentityOf(handle);
}

}  // namespace vortaniq
