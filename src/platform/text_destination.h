#pragma once

#include <string_view>

#include "platform/text_buffer.h"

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
  // A destination that gathers its bytes in memory (a file: no line width, lines ended by CR LF)
  // offers that buffer, so that formatted text is put there directly rather than formatted
  // elsewhere and copied; a writer that finds the buffer full after appending calls Gathered(),
  // and the destination writes the bytes out. nullptr: write through Write().
  [[nodiscard]] TextBuffer* Gathering() const { return gathering_; }
  virtual void Gathered() {}

 protected:
  explicit TextDestination(TextBuffer* gathering = nullptr) : gathering_(gathering) {}

 private:
  TextBuffer* gathering_;
};

}  // namespace vortaniq
