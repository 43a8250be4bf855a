#pragma once

#include <string>
#include <string_view>

namespace vortaniq {

// Where written text goes: the console or an output channel. Each destination counts its current
// column (characters written on the current line, from 0).
class TextDestination {
 public:
  virtual ~TextDestination() = default;
  // Writes bytes as they stand; no line end is implied.
  virtual void Write(std::string_view text) = 0;
  // Ends the line: CR LF in files, a new line on the console.
  virtual void LineEnd() = 0;
  [[nodiscard]] virtual int Column() const = 0;
  // 80 on the console; 0 for files, whose lines are never broken.
  [[nodiscard]] virtual int LineWidth() const = 0;
  // A destination that gathers its bytes in memory may offer that buffer, so that formatted
  // text is put there directly rather than formatted elsewhere and copied; after appending,
  // the writer calls Gathered(). nullptr: write through Write().
  virtual std::string* Gathering() { return nullptr; }
  virtual void Gathered() {}
};

}  // namespace vortaniq
