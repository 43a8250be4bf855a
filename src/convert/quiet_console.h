#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/program_end.h"

namespace vortaniq {

// The console of the command line: the readers and writers of the dialogue write their listings
// and displays to it, and nothing of it is shown. It never has an answer: the command line asks
// nothing, so a read ends the program (the conversion of the file) for the question on the line
// the read follows.
class QuietConsole final : public Console {
 public:
  void Write(std::string_view text) override {
    column_ += static_cast<int>(text.size());
    line_.append(text);
  }
  void LineEnd() override {
    column_ = 0;
    ++row_;
    line_.clear();
  }
  [[nodiscard]] int Column() const override { return column_; }
  void SetColour(int /*foreground*/, int /*background*/) override {}
  void SetForeground(int /*foreground*/) override {}
  void Clear() override {}
  [[nodiscard]] int Row() const override { return row_; }
  void MoveCursor(int row, int column) override {
    row_ = row;
    column_ = column - 1;
  }
  std::string ReadAnswerLine() override { throw Unanswered(); }
  std::string ReadKey() override { throw Unanswered(); }
  [[nodiscard]] bool Redirected() const override { return true; }
  void DiscardTypeAhead() override {}
  void PauseBriefly() override {}
  void Flush() override {}

 private:
  ProgramEnd Unanswered() {
    reason_ = "the dialogue would ask \"" + line_ + "\" here, which the command line cannot answer";
    return {ExitStatus::kFailure, reason_};
  }

  std::string line_;  // what was written since the last line end: a question, before a read
  std::string reason_;
  int column_ = 0;
  int row_ = 1;
};

}  // namespace vortaniq
