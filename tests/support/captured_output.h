#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace vortaniq::testing {

// A stream for what a command run in-process writes as its standard output or error, read back
// whole.
class CapturedOutput {
 public:
  CapturedOutput() : file_(std::tmpfile(), &std::fclose) {}

  [[nodiscard]] std::FILE* stream() const { return file_.get(); }
  [[nodiscard]] std::string Text() const {
    std::rewind(file_.get());
    std::string text;
    char buffer[4096];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, file_.get())) {
      text.append(buffer, count);
    }
    return text;
  }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

}  // namespace vortaniq::testing
