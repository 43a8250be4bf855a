#pragma once

#include <stdexcept>
#include <string>

namespace vortaniq::rs274x {

// The one exception of the reader: the input asks for more work or memory than it allows
// (limits.h). The reader cannot go on after it.
class GerberLimitError : public std::runtime_error {
 public:
  GerberLimitError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
  [[nodiscard]] int line() const { return line_; }

 private:
  int line_;
};

}  // namespace vortaniq::rs274x
