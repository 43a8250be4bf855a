#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vortaniq::testing {

// A whole file read and written through a FileSystem, and the names a directory holds.
inline std::string ReadThrough(FileSystem& files, std::string_view name) {
  std::unique_ptr<FileHandle> file = files.OpenForReading(name);
  std::string bytes;
  char buffer[100];
  while (const std::size_t count = file->Read(buffer, sizeof buffer)) bytes.append(buffer, count);
  file->Close();
  return bytes;
}

inline void WriteThrough(FileSystem& files, std::string_view name, std::string_view bytes) {
  std::unique_ptr<FileHandle> file = files.OpenForWriting(name);
  file->Write(bytes.data(), bytes.size());
  file->Close();
}

inline std::set<std::string> NamesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace vortaniq::testing
