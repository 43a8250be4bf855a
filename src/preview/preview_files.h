#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace vortaniq::preview {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Every file the preview opens goes through here, so that a test can hand it files that fail.
// A null pointer means the file could not be opened (errno tells why, or is 0 for a name that is
// not a file: a FIFO, a device).
class PreviewFiles {
 public:
  virtual ~PreviewFiles() = default;
  virtual FilePtr OpenForReading(const std::string& name) = 0;
  // A scratch file for one layer's elements, gone when closed.
  virtual FilePtr OpenScratch() = 0;
  // The picture is written under a staging name beside `name` (returned in `staging`) and moved
  // into place only when it is complete.
  virtual FilePtr CreateStaging(const std::string& name, std::string& staging) = 0;
  virtual bool Commit(const std::string& staging, const std::string& name) = 0;
  virtual void Discard(const std::string& staging) = 0;
};

// The files of the machine, through the C library.
class StdPreviewFiles : public PreviewFiles {
 public:
  FilePtr OpenForReading(const std::string& name) override;
  FilePtr OpenScratch() override;
  FilePtr CreateStaging(const std::string& name, std::string& staging) override;
  bool Commit(const std::string& staging, const std::string& name) override;
  void Discard(const std::string& staging) override;
};

}  // namespace vortaniq::preview
