#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace vortaniq {

// A console for tests: answers and keys come from a script, and what is written is recorded on a
// screen model (characters with their colours) and in a plain transcript. When the script runs
// out, a read acts as the break key. The cursor wraps after the 80th character of a row, as on the
// PC screen; the screen has as many rows as are written (it never scrolls).
class ScriptedConsole final : public Console {
 public:
  struct Cell {
    char character = ' ';
    int foreground = 7;
    int background = 0;
  };

  // Input, in the order the program will read it. Each entry serves one read: an answer line for
  // ReadAnswerLine, or a key for ReadKey (its first byte; "" is Enter; a two-byte "\0H" style
  // entry is an extended key).
  void Feed(std::string_view entry);
  void Feed(std::initializer_list<std::string_view> entries);
  void FeedBreak();  // the next read meets Ctrl-C
  void set_redirected(bool redirected) { redirected_ = redirected; }

  void Write(std::string_view text) override;
  void LineEnd() override;
  [[nodiscard]] int Column() const override { return column_; }
  void SetColour(int foreground, int background) override;
  void SetForeground(int foreground) override;
  void Clear() override;
  [[nodiscard]] int Row() const override { return row_; }
  void MoveCursor(int row, int column) override;
  std::string ReadAnswerLine() override;
  std::string ReadKey() override;
  [[nodiscard]] bool Redirected() const override { return redirected_; }
  void DiscardTypeAhead() override {}
  void PauseBriefly() override {}
  void Flush() override {}

  // Everything written since the start (Clear does not erase it), with "\n" for every line end
  // (also the wrap after the 80th character) and the answers echoed as typed; keys are not echoed.
  // It reads as the program's output does when it goes to a file: a Clear or a MoveCursor that
  // leaves a begun line starts a new one, and MoveCursor to a column past 1 pads with blanks.
  [[nodiscard]] const std::string& transcript() const { return transcript_; }
  // The transcript split at its line ends (a last line end ends the last line).
  [[nodiscard]] std::vector<std::string> TranscriptLines() const;
  // The screen model since the last Clear: one text per row, trailing blanks removed, up to the
  // last row that holds a character other than a blank.
  [[nodiscard]] std::vector<std::string> ScreenLines() const;
  // The cell at a row (from 1) and column (from 1) of the screen model.
  [[nodiscard]] Cell CellAt(int row, int column) const;
  [[nodiscard]] int foreground() const { return foreground_; }
  [[nodiscard]] int background() const { return background_; }
  [[nodiscard]] std::size_t unread_input() const { return input_.size(); }

 private:
  struct Entry {
    std::string text;
    bool is_break = false;
  };

  Entry NextInput();
  void PutCharacter(char c);
  void NewRow();

  std::deque<Entry> input_;
  std::vector<std::vector<Cell>> screen_;
  std::string transcript_;
  int row_ = 1;
  int column_ = 0;
  int foreground_ = 7;
  int background_ = 0;
  bool redirected_ = false;
};

}  // namespace vortaniq
