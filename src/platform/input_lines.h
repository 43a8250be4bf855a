#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace vortaniq {

// Drops the CR of a line that ended in CR LF.
inline void DropTrailingCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// Standard input that is neither a terminal nor a console, taken one line at a time: LF ends a
// line, a CR before it is dropped, and a last line without a line end still counts.
class InputLines {
 public:
  // The next line; false at the end of the input. `read(buffer, size)` reads up to `size` bytes
  // and returns how many, 0 or less at the end (or a failure) of the input.
  template <typename Read>
  bool Next(std::string& line, Read&& read) {
    for (;;) {
      const std::size_t line_end = pending_.find('\n');
      if (line_end != std::string::npos) {
        line.assign(pending_, 0, line_end);
        pending_.erase(0, line_end + 1);
        DropTrailingCarriageReturn(line);
        return true;
      }
      char buffer[4096];
      const auto got = read(buffer, sizeof buffer);
      if (got <= 0) {
        if (pending_.empty()) return false;
        line = std::move(pending_);
        pending_.clear();
        DropTrailingCarriageReturn(line);
        return true;
      }
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  // A key read from such input: the first byte of its line; an empty line is Enter ("\r").
  static std::string KeyOf(const std::string& line) {
    return line.empty() ? std::string("\r") : line.substr(0, 1);
  }

 private:
  std::string pending_;
};

}  // namespace vortaniq
