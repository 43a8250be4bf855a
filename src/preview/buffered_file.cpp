#include "preview/buffered_file.h"

namespace vortaniq::preview {

void BufferedFile::Write(std::string_view bytes) {
  if (pending_.size() + bytes.size() > kBuffer) {
    Flush();
    if (bytes.size() >= kBuffer) {
      file_->Write(bytes.data(), bytes.size());
      return;
    }
  }
  pending_.append(bytes);
}

void BufferedFile::Flush() {
  if (pending_.empty()) return;
  try {
    file_->Write(pending_.data(), pending_.size());
  } catch (...) {
    pending_.clear();
    throw;
  }
  pending_.clear();
}

}  // namespace vortaniq::preview
