#pragma once

#include <string>

#include "platform/file_system.h"

namespace vortaniq {

// The name a file is written under until it is complete and renamed to `final_name`: a name of
// its own, but for a device or a FIFO (`--output /dev/null`), which is written in place, since
// a rename would replace it with a file.
std::string WritingNameFor(FileSystem& files, const std::string& final_name);

// A file the command line or the preview writes: under WritingNameFor's name, then put in place
// when complete, or removed when not.
class StagedFile {
 public:
  StagedFile(FileSystem& files, std::string final_name);
  [[nodiscard]] const std::string& writing_name() const { return writing_name_; }
  // Renames the complete file into place; raises as the rename does.
  void Commit();
  // Removes what was written under the temporary name, if anything; a failure to remove it is
  // let go, since nothing more can be done.
  void Discard();

 private:
  FileSystem& files_;
  std::string final_name_;
  std::string writing_name_;
};

}  // namespace vortaniq
