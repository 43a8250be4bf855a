#include "support/scripted_console.h"

#include <algorithm>

#include "platform/program_end.h"

namespace vortaniq {

void ScriptedConsole::Feed(std::string_view entry) {
  input_.push_back({std::string(entry), false});
}

void ScriptedConsole::Feed(std::initializer_list<std::string_view> entries) {
  for (const std::string_view entry : entries) Feed(entry);
}

void ScriptedConsole::FeedBreak() { input_.push_back({std::string(), true}); }

void ScriptedConsole::Write(std::string_view text) {
  for (const char c : text) PutCharacter(c);
}

void ScriptedConsole::LineEnd() { NewRow(); }

void ScriptedConsole::SetColour(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

void ScriptedConsole::SetForeground(int foreground) { foreground_ = foreground; }

void ScriptedConsole::Clear() {
  if (column_ != 0) transcript_ += '\n';
  screen_.clear();
  row_ = 1;
  column_ = 0;
}

void ScriptedConsole::MoveCursor(int row, int column) {
  column = std::clamp(column, 1, kWidth);
  if (column_ != 0) transcript_ += '\n';
  transcript_.append(static_cast<std::size_t>(column - 1), ' ');
  row_ = std::max(row, 1);
  column_ = column - 1;
}

std::string ScriptedConsole::ReadAnswerLine() {
  Entry entry = NextInput();
  Write(entry.text);
  LineEnd();
  return std::move(entry.text);
}

std::string ScriptedConsole::ReadKey() {
  const Entry entry = NextInput();
  if (entry.text.empty()) return "\r";
  if (entry.text[0] == '\0' && entry.text.size() >= 2) return entry.text.substr(0, 2);
  return entry.text.substr(0, 1);
}

std::vector<std::string> ScriptedConsole::TranscriptLines() const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < transcript_.size()) {
    std::size_t end = transcript_.find('\n', start);
    if (end == std::string::npos) end = transcript_.size();
    lines.push_back(transcript_.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> ScriptedConsole::ScreenLines() const {
  std::vector<std::string> lines;
  for (const std::vector<Cell>& cells : screen_) {
    std::string line;
    for (const Cell& cell : cells) line += cell.character;
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

ScriptedConsole::Cell ScriptedConsole::CellAt(int row, int column) const {
  if (row < 1 || column < 1 || static_cast<std::size_t>(row) > screen_.size()) return Cell{};
  const std::vector<Cell>& cells = screen_[static_cast<std::size_t>(row - 1)];
  if (static_cast<std::size_t>(column) > cells.size()) return Cell{};
  return cells[static_cast<std::size_t>(column - 1)];
}

ScriptedConsole::Entry ScriptedConsole::NextInput() {
  if (input_.empty() || input_.front().is_break) {
    if (!input_.empty()) input_.pop_front();
    throw BreakKey{};
  }
  Entry entry = std::move(input_.front());
  input_.pop_front();
  return entry;
}

void ScriptedConsole::PutCharacter(char c) {
  const auto row = static_cast<std::size_t>(row_);
  if (screen_.size() < row) screen_.resize(row);
  std::vector<Cell>& cells = screen_[row - 1];
  const auto column = static_cast<std::size_t>(column_);
  if (cells.size() <= column) cells.resize(column + 1);
  cells[column] = Cell{c, foreground_, background_};
  transcript_ += c;
  // The PC screen moves the cursor to the next row after the 80th character.
  if (++column_ == kWidth) NewRow();
}

void ScriptedConsole::NewRow() {
  transcript_ += '\n';
  ++row_;
  column_ = 0;
}

}  // namespace vortaniq
