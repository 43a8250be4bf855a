#include "platform/staged_file.h"

#include <utility>

#include "platform/numbered_error.h"

namespace vortaniq {

std::string WritingNameFor(FileSystem& files, const std::string& final_name) {
  return files.IsDevice(final_name) ? final_name : final_name + ".partial";
}

StagedFile::StagedFile(FileSystem& files, std::string final_name)
    : files_(files),
      final_name_(std::move(final_name)),
      writing_name_(WritingNameFor(files, final_name_)) {}

void StagedFile::Commit() {
  if (writing_name_ != final_name_) files_.Rename(writing_name_, final_name_);
}

void StagedFile::Discard() {
  if (writing_name_ == final_name_ || !files_.Identify(writing_name_)) return;
  try {
    files_.Remove(writing_name_);
  } catch (const NumberedError&) {  // NOLINT(bugprone-empty-catch): nothing more can be done
  }
}

}  // namespace vortaniq
