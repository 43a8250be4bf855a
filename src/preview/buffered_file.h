#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_system.h"

namespace vortaniq::preview {

// A file the preview writes (a layer's scratch file, the picture), its small writes gathered
// up to kBuffer bytes so that a layer's element costs no system call of its own; large writes go
// straight through. Many are open at once, one per layer drawn, so the buffer stays small.
// Failures are raised as the file system raises them; the bytes gathered are then dropped.
class BufferedFile {
 public:
  static constexpr std::size_t kBuffer = 8 * 1024;

  explicit BufferedFile(std::unique_ptr<FileHandle> file) : file_(std::move(file)) {}

  void Write(std::string_view bytes);
  // Writes what is gathered.
  void Flush();
  // The file itself, to read back what was written once it is flushed.
  [[nodiscard]] FileHandle& file() { return *file_; }

 private:
  std::unique_ptr<FileHandle> file_;
  std::string pending_;
};

}  // namespace vortaniq::preview
