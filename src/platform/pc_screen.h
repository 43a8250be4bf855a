#pragma once

#include <algorithm>
#include <string_view>

#include "platform/console.h"

namespace vortaniq {

// A colour of the 16-colour text palette, as Console takes it.
struct ScreenColour {
  int foreground;
  int background;
};

// A place on the screen: row from 1 at the top, column from 1 at the left.
struct ScreenPlace {
  int row;
  int column;
};

// What a real console keeps of the PC text screen it writes on: where the cursor is (row from 1,
// column from 0), the colour in force and the one last sent, and the screen's rules: the cursor
// goes to the next row after the 80th character of a row, and at the bottom row the screen
// scrolls. Each console shows text, colours and line ends in its own way; this class keeps the
// account of where that leaves the cursor and which colour the screen was last given.
class PcScreen {
 public:
  static constexpr int kDefaultHeight = 25;

  // `colours`: whether colours are shown at all (ColourChanged is false otherwise).
  PcScreen(int height, bool colours) : height_(height), colours_(colours) {}

  [[nodiscard]] int row() const { return row_; }
  [[nodiscard]] int column() const { return column_; }
  // The console measured its window again (when it clears it).
  void set_height(int height) { height_ = height; }

  // Splits text at the right edge of the screen: show(part) for each part that fits on the
  // cursor's row, then wrap() where a part ends at the 80th character. The cursor stands after
  // the text; wrap() is to call NewRow once it has shown (or seen the screen make) the new row.
  template <typename Show, typename Wrap>
  void Write(std::string_view text, Show&& show, Wrap&& wrap) {
    while (!text.empty()) {
      const std::string_view part = text.substr(0, static_cast<std::size_t>(kWidth - column_));
      show(part);
      column_ += static_cast<int>(part.size());
      text.remove_prefix(part.size());
      if (column_ == kWidth) wrap();
    }
  }

  // The cursor at the start of the next row.
  void NewRow() {
    column_ = 0;
    if (row_ < height_) ++row_;  // at the bottom the screen scrolls
  }

  // An answer line that the console echoed by itself, `characters` long, and its line end.
  void AnswerEchoed(int characters) {
    column_ += characters;
    while (column_ >= kWidth) {
      column_ -= kWidth;
      if (row_ < height_) ++row_;
    }
    NewRow();
  }

  // The screen was cleared: the cursor is at the top left.
  void Home() {
    row_ = 1;
    column_ = 0;
  }

  // Where a move to a row and a column ends: on the screen, whatever was asked.
  [[nodiscard]] ScreenPlace Clamped(int row, int column) const {
    return {std::clamp(row, 1, height_), std::clamp(column, 1, kWidth)};
  }
  void MoveTo(ScreenPlace place) {
    row_ = place.row;
    column_ = place.column - 1;
  }

  void SetColour(int foreground, int background) {
    foreground_ = foreground;
    background_ = background;
  }
  void SetForeground(int foreground) { foreground_ = foreground; }

  // Whether the console is to send the colour in force: colours are shown, and it is not the one
  // sent last.
  [[nodiscard]] bool ColourChanged() const {
    return colours_ && (foreground_ != sent_.foreground || background_ != sent_.background);
  }
  // Counts the colour in force as sent, and gives it.
  ScreenColour MarkColourSent() {
    sent_ = {foreground_, background_};
    colour_sent_ = true;
    return sent_;
  }
  // Whether any colour was sent: the console then owes the user's colours at its end.
  [[nodiscard]] bool colour_sent() const { return colour_sent_; }

 private:
  static constexpr int kWidth = Console::kWidth;

  int height_;
  const bool colours_;
  int row_ = 1;
  int column_ = 0;
  int foreground_ = 7;
  int background_ = 0;
  ScreenColour sent_{-1, -1};
  bool colour_sent_ = false;
};

// Whether the user asked for no colours (NO_COLOR set and not empty).
[[nodiscard]] bool NoColourWanted();

}  // namespace vortaniq
