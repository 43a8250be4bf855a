// The screen's rules that the terminal and the Windows console share: where text wraps, where the
// cursor goes, when a colour is sent.

#include "platform/pc_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace vortaniq {
namespace {

// Text written where the cursor stands; what was shown, with "|" for each wrap.
std::string WriteShown(PcScreen& screen, std::string_view text) {
  std::string shown;
  screen.Write(
      text, [&shown](std::string_view part) { shown.append(part) += '/'; },
      [&] {
        shown += '|';
        screen.NewRow();
      });
  return shown;
}

TEST(PcScreen, TextWrapsAfterThe80thCharacterOfARow) {
  const std::string x79(79, 'x');
  const std::string x80(80, 'x');
  struct Case {
    const char* label;
    int height;
    ScreenPlace from;
    std::string text;
    std::string shown;
    ScreenPlace to;  // row from 1, column from 1
  };
  const Case cases[] = {
      {"79 characters stay on the row", 25, {1, 1}, x79, x79 + "/", {1, 80}},
      {"the 80th character ends the row", 25, {1, 1}, x80, x80 + "/|", {2, 1}},
      {"the 81st stands on the next row", 25, {1, 1}, x80 + "y", x80 + "/|y/", {2, 2}},
      {"two whole rows", 25, {3, 1}, x80 + x80, x80 + "/|" + x80 + "/|", {5, 1}},
      {"the rest of a begun row", 25, {2, 76}, "abcdefg", "abcde/|fg/", {3, 3}},
      {"the last column", 25, {1, 80}, "ab", "a/|b/", {2, 2}},
      {"the bottom row scrolls", 2, {2, 1}, x80 + x80 + "z", x80 + "/|" + x80 + "/|z/", {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PcScreen screen(c.height, false);
    screen.MoveTo(c.from);
    EXPECT_EQ(WriteShown(screen, c.text), c.shown);
    EXPECT_EQ(screen.row(), c.to.row);
    EXPECT_EQ(screen.column(), c.to.column - 1);
  }
}

TEST(PcScreen, TheCursorStaysOnTheScreen) {
  struct Case {
    const char* label;
    ScreenPlace from;
    int echoed;  // characters of an answer echoed there, or -1: a move to `asked`
    ScreenPlace asked;
    ScreenPlace to;
  };
  const Case cases[] = {
      {"a move within the screen", {5, 10}, -1, {3, 40}, {3, 40}},
      {"a move above and left of it", {5, 10}, -1, {0, -4}, {1, 1}},
      {"a move below and right of it", {5, 10}, -1, {30, 81}, {25, 80}},
      {"an answer within its row", {5, 10}, 20, {}, {6, 1}},
      {"an answer to the row's end", {5, 11}, 70, {}, {7, 1}},
      {"an answer over two rows", {5, 10}, 150, {}, {7, 1}},
      {"an answer at the bottom", {24, 10}, 150, {}, {25, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PcScreen screen(25, false);
    screen.MoveTo(c.from);
    if (c.echoed < 0) {
      screen.MoveTo(screen.Clamped(c.asked.row, c.asked.column));
    } else {
      screen.AnswerEchoed(c.echoed);
    }
    EXPECT_EQ(screen.row(), c.to.row);
    EXPECT_EQ(screen.column(), c.to.column - 1);
  }
}

// Each colour once, when it changes from the one sent last; none where colours are not shown.
TEST(PcScreen, AColourIsSentWhenItChanges) {
  PcScreen screen(25, true);
  EXPECT_FALSE(screen.colour_sent());
  std::string sent;
  const auto send = [&] {
    if (screen.ColourChanged()) {
      const ScreenColour colour = screen.MarkColourSent();
      sent += std::to_string(colour.foreground) + "," + std::to_string(colour.background);
    } else {
      sent += '-';
    }
    sent += ' ';
  };
  send();  // the normal colour, never sent yet
  send();
  screen.SetColour(14, 1);
  send();
  screen.SetForeground(14);
  send();
  screen.SetForeground(28);
  send();
  screen.SetColour(7, 0);
  screen.SetColour(28, 1);
  send();
  EXPECT_EQ(sent, "7,0 - 14,1 - 28,1 - ");
  EXPECT_TRUE(screen.colour_sent());

  PcScreen plain(25, false);
  plain.SetColour(14, 1);
  EXPECT_FALSE(plain.ColourChanged());
  EXPECT_FALSE(plain.colour_sent());
}

}  // namespace
}  // namespace vortaniq
