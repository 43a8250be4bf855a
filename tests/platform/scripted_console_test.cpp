#include "support/scripted_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_end.h"

namespace vortaniq {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

TEST(ScriptedConsole, CellsKeepTheirColours) {
  ScriptedConsole console;
  console.SetColour(14, 0);
  console.Write("Hi");
  console.SetForeground(28);
  console.Write("!");
  console.SetColour(0, 2);
  console.LineEnd();
  console.Write("P");
  const struct {
    int row, column;
    char character;
    int foreground, background;
  } cases[] = {
      {1, 1, 'H', 14, 0}, {1, 2, 'i', 14, 0}, {1, 3, '!', 28, 0},
      {2, 1, 'P', 0, 2},  {1, 4, ' ', 7, 0},  // never written
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    const ScriptedConsole::Cell cell = console.CellAt(c.row, c.column);
    EXPECT_EQ(cell.character, c.character);
    EXPECT_EQ(cell.foreground, c.foreground);
    EXPECT_EQ(cell.background, c.background);
  }
}

TEST(ScriptedConsole, WrapsAfterTheEightiethCharacter) {
  ScriptedConsole console;
  console.Write(std::string(85, 'x'));
  EXPECT_EQ(console.Row(), 2);
  EXPECT_EQ(console.Column(), 5);
  console.LineEnd();
  // Exactly 80 characters and a line end leave an empty row, as on the PC screen.
  console.Write(std::string(80, 'y'));
  EXPECT_EQ(console.Column(), 0);
  console.LineEnd();
  console.Write("z");
  const Lines expected = {std::string(80, 'x'), "xxxxx", std::string(80, 'y'), "", "z"};
  EXPECT_EQ(console.ScreenLines(), expected);
  EXPECT_EQ(console.TranscriptLines(), expected);
  EXPECT_EQ(console.Row(), 5);
}

TEST(ScriptedConsole, MoveCursorOverwritesOnScreenAndStartsALineInTheTranscript) {
  ScriptedConsole console;
  console.Write("Aperture D  10");
  console.MoveCursor(console.Row(), 1);
  console.Write("Aperture D  11");
  console.LineEnd();
  console.Write("listing");
  console.LineEnd();
  console.Write("free");
  console.LineEnd();
  console.Write(" ");
  console.MoveCursor(console.Row() - 2, 1);
  console.Write("hint");
  EXPECT_EQ(console.ScreenLines(), (Lines{"Aperture D  11", "hinting", "free"}));
  EXPECT_EQ(console.TranscriptLines(),
            (Lines{"Aperture D  10", "Aperture D  11", "listing", "free", " ", "hint"}));
  EXPECT_EQ(console.Row(), 2);
  EXPECT_EQ(console.Column(), 4);
}

TEST(ScriptedConsole, ClearEmptiesTheScreenButNotTheTranscript) {
  ScriptedConsole console;
  console.Write("menu #:");
  console.Clear();
  console.Write("next");
  EXPECT_EQ(console.ScreenLines(), Lines{"next"});
  EXPECT_EQ(console.transcript(), "menu #:\nnext");
  EXPECT_EQ(console.Row(), 1);
}

TEST(ScriptedConsole, EachEntryServesOneRead) {
  ScriptedConsole console;
  console.Feed({"BOARD.WHL", "", "\0H"s, "jx"});
  console.FeedBreak();
  console.Feed("after the break");
  console.Write("file =");
  EXPECT_EQ(console.ReadAnswerLine(), "BOARD.WHL");
  EXPECT_EQ(console.ReadKey(), "\r");
  EXPECT_EQ(console.ReadKey(), "\0H"s);
  EXPECT_EQ(console.ReadKey(), "j");
  EXPECT_THROW(console.ReadKey(), BreakKey);
  EXPECT_EQ(console.ReadAnswerLine(), "after the break");
  EXPECT_EQ(console.unread_input(), 0u);
  EXPECT_THROW(console.ReadAnswerLine(), BreakKey);
  EXPECT_THROW(console.ReadKey(), BreakKey);
  // Answers are echoed with their line end; keys are not.
  EXPECT_EQ(console.transcript(), "file =BOARD.WHL\nafter the break\n");
}

}  // namespace
}  // namespace vortaniq
