// Screens of the dialogue where colour and layout are the point, on the scripted console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/main_sequence.h"
#include "platform/native_file_system.h"
#include "support/scripted_console.h"
#include "support/temp_dir.h"

namespace vortaniq {
namespace {

using testing::TempDir;

// Row (from 1) of the first screen line that starts with `prefix`, or 0.
int RowStartingWith(const ScriptedConsole& console, const std::string& prefix) {
  const std::vector<std::string> lines = console.ScreenLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i) + 1;
  }
  return 0;
}

struct Colour {
  int foreground;
  int background;
};

void ExpectColour(const ScriptedConsole& console, int row, int column, Colour colour) {
  const ScriptedConsole::Cell cell = console.CellAt(row, column);
  EXPECT_EQ(cell.foreground, colour.foreground) << "row " << row << " column " << column;
  EXPECT_EQ(cell.background, colour.background) << "row " << row << " column " << column;
}

TEST(DialogueScreen, BannerAndMenu) {
  TempDir dir;
  NativeFileSystem files;
  ScriptedConsole console;
  console.Feed({"6"});
  EXPECT_EQ(RunProgram(console, files), ExitStatus::kNormal);
  const std::vector<std::string> lines = console.ScreenLines();
  ASSERT_GE(lines.size(), 22U);
  EXPECT_EQ(lines[0], " VORTANIQ.EXE konvertiert aus einer Gerber-Datei ein Eagle-Script um");
  EXPECT_EQ(lines[8], " Version 1.1.5 - 09.01.2002");
  EXPECT_EQ(lines[9], " Lesen Sie VORTINFO.TXT / read VORTINFO.TXT");
  EXPECT_EQ(lines[10], " Programmabbruch mit CTRL-C");
  ExpectColour(console, 9, 1, {7, 0});
  ExpectColour(console, 9, 2, {14, 0});
  ExpectColour(console, 10, 2, {15, 0});
  ExpectColour(console, 11, 2, {7, 0});
  // The menu follows an empty line: line 0 in light cyan, the others bright white.
  EXPECT_EQ(lines[11], "");
  EXPECT_EQ(lines[12], " 0 = Insert CRLF after * in gerber file. Split long lines!");
  EXPECT_EQ(lines[13], " 1 = EAGLE");
  EXPECT_EQ(lines[18], " 6 = ?");
  ExpectColour(console, 13, 2, {11, 0});
  ExpectColour(console, 14, 2, {15, 0});
  EXPECT_EQ(lines[19], "Mit welchem CAD-System wurde die Blendentabelle erstellt?");
  EXPECT_EQ(lines[20], "From witch CAD-System are the wheel file generated      #:");
  ExpectColour(console, 20, 1, {7, 0});
  EXPECT_EQ(lines[21], "Senden Sie mir die WHEEL-Datei und eine Daten-Datei.");
}

TEST(DialogueScreen, MenuKeysSevenEightNineRedisplayFromTheQuestionLine) {
  TempDir dir;
  NativeFileSystem files;
  ScriptedConsole console;
  console.Feed({"a", std::string_view("\0H", 2), "8", "6"});
  EXPECT_EQ(RunProgram(console, files), ExitStatus::kNormal);
  const int question = RowStartingWith(console, "From witch CAD-System");
  ASSERT_NE(question, 0);
  const std::vector<std::string> lines = console.ScreenLines();
  EXPECT_EQ(lines[static_cast<std::size_t>(question - 1)],
            "From witch CAD-System are the wheel file generated      #: 0 =");
  EXPECT_EQ(lines[static_cast<std::size_t>(question)],
            "Insert CRLF after * in gerber file. Split long lines!");
  // The redisplayed line 0 is in the normal colour, the others bright white.
  ExpectColour(console, question, 60, {7, 0});
  ExpectColour(console, question + 1, 1, {7, 0});
  ExpectColour(console, question + 2, 2, {15, 0});
  // Exactly one redisplay: the letter and the cursor key were dropped.
  int menus = 0;
  for (const std::string& line : lines) menus += line.find("= EAGLE") != std::string::npos ? 1 : 0;
  EXPECT_EQ(menus, 2);
}

TEST(DialogueScreen, ListingLayout) {
  TempDir dir;
  for (const char* name : {"A.GBR", "B.GBR", "C.GBR", "D.GBR", "E.GBR", "LONGNAME.WHL", "NOEXT",
                           "A.GBX", "B.GBX", "C.GBX", "D.GBX"}) {
    dir.Write(name, "");
  }
  std::filesystem::create_directory(dir.path() / "SUB");
  NativeFileSystem files;
  ScriptedConsole console;
  console.Feed({"1", "DIR *.GBR", "DIR *.GBX", "CD SUB", "6"});
  // After the two commands the prompt is shown again; the break ends the run.
  EXPECT_EQ(RunProgram(console, files), ExitStatus::kBreak);
  const std::string& text = console.transcript();
  const std::size_t listing = text.find("DIR *.GBR\n");
  ASSERT_NE(listing, std::string::npos) << text;
  std::vector<std::string> lines;
  std::size_t start = text.find('\n', listing) + 1;
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(lines[0].rfind("C:", 0), 0U) << lines[0];
  // Four entries of 18 characters fill 72 columns; the fifth begins the next line. The order is
  // the directory's, so only the layout is compared.
  EXPECT_EQ(lines[1].size(), 72U);
  EXPECT_EQ(lines[1].substr(0, 18).substr(1), "       .GBR      ");
  EXPECT_EQ(lines[2].size(), 18U);
  EXPECT_NE(lines[3].find(" Bytes frei"), std::string::npos);
  // A row filled to its fourth entry is ended at once; the listing's end adds a blank line.
  const std::size_t full_row = text.find("DIR *.GBX\n");
  ASSERT_NE(full_row, std::string::npos) << text;
  const std::size_t after_row = text.find('\n', text.find('\n', full_row + 10) + 1);
  EXPECT_EQ(text.substr(after_row, 3), "\n\n ") << text;
  EXPECT_EQ(text.substr(after_row - 72, 18).substr(1), "       .GBX      ") << text;
  // In the subdirectory: "." and ".." with a blank name part.
  EXPECT_NE(text.find("        .   <DIR> "), std::string::npos) << text;
  EXPECT_NE(text.find("        ..  <DIR> "), std::string::npos) << text;
}

TEST(DialogueScreen, RecoverableErrorNoticeColours) {
  TempDir dir;
  NativeFileSystem files;
  ScriptedConsole console;
  console.Feed({"1", "MISSING.WHL", "6"});
  EXPECT_EQ(RunProgram(console, files), ExitStatus::kNormal);
  const int row = RowStartingWith(console, "File not found");
  ASSERT_NE(row, 0);
  ExpectColour(console, row, 1, {12, 0});
  EXPECT_EQ(console.ScreenLines()[static_cast<std::size_t>(row)], "");
  EXPECT_EQ(console.ScreenLines()[static_cast<std::size_t>(row) + 1], "");  // one blank, trimmed
  ExpectColour(console, row + 2, 1, {7, 0});
}

TEST(DialogueScreen, FatalNoticeBlinks) {
  TempDir dir;
  dir.Write("BIG.WHL", "D999 round 0.010inch\r\n");
  NativeFileSystem files;
  ScriptedConsole console;
  console.Feed({"1", "BIG.WHL"});
  EXPECT_EQ(RunProgram(console, files), ExitStatus::kFailure);
  const int row = RowStartingWith(console, "Program terminated after ERROR");
  ASSERT_NE(row, 0);
  EXPECT_EQ(console.ScreenLines()[static_cast<std::size_t>(row - 2)], " 9  Subscript out of range");
  ExpectColour(console, row - 1, 2, {12, 0});
  ExpectColour(console, row, 1, {28, 7});
  ExpectColour(console, row, 31, {7, 0});
}

// A file prompt: its title bright, the hint in the normal colour; an empty answer lists the
// current directory in green.
TEST(DialogueScreen, FilePromptAndListingColours) {
  TempDir dir;
  dir.Write("A.GBR", "");
  NativeFileSystem files;
  ScriptedConsole console;
  console.Feed({"1", ""});  // the prompt that follows meets the end of the input
  EXPECT_EQ(RunProgram(console, files), ExitStatus::kBreak);
  const int hint = RowStartingWith(console, "benutzen sie auch das DOS Kommando");
  ASSERT_GT(hint, 1) << console.transcript();
  ExpectColour(console, hint - 1, 1, {11, 0});
  ExpectColour(console, hint, 1, {7, 0});
  ExpectColour(console, hint + 1, 1, {7, 0});
  const int listing = RowStartingWith(console, "C:");
  ASSERT_GT(listing, hint) << console.transcript();
  ExpectColour(console, listing, 1, {10, 0});
  ExpectColour(console, listing + 1, 1, {10, 0});  // the entry
  ExpectColour(console, listing + 2, 2, {10, 0});  // the free space
}

TEST(DialogueScreen, SignalNameQuestionColours) {
  TempDir dir;
  dir.Write("BOARD.WHL", "D010 draw 0.010inch\r\n");
  dir.Write("BOARD.GBR", "D02M02*\r\n");
  NativeFileSystem files;
  ScriptedConsole console;
  console.Feed({"1", "BOARD.WHL", "BOARD.GBR", "16", "N"});  // the flash layer meets the end
  EXPECT_EQ(RunProgram(console, files), ExitStatus::kBreak);
  const int row = RowStartingWith(console, "Eagle generate signal names");
  ASSERT_NE(row, 0) << console.transcript();
  ExpectColour(console, row, 1, {10, 0});
  ExpectColour(console, row + 1, 1, {10, 0});
  ExpectColour(console, row + 2, 1, {11, 0});  // 'Connect Signal S$... with S$...
  for (int below = 3; below <= 6; ++below) ExpectColour(console, row + below, 1, {10, 0});
  EXPECT_EQ(console.ScreenLines()[static_cast<std::size_t>(row + 5)], "by CONNECT Signals? J/[N]");
  ExpectColour(console, row + 6, 23, {11, 0});
  ExpectColour(console, row + 6, 25, {11, 0});
  // The flash layer's prompt is back in the normal colour.
  ExpectColour(console, RowStartingWith(console, "Layer fuer Blitzblenden"), 1, {7, 0});
}

TEST(DialogueScreen, BreakAtAPromptWaitsForAKeyOnATerminal) {
  TempDir dir;
  NativeFileSystem files;
  ScriptedConsole console;
  console.Feed({"1"});
  console.FeedBreak();
  console.Feed({"x"});  // the key that ends the wait
  EXPECT_EQ(RunProgram(console, files), ExitStatus::kBreak);
  EXPECT_NE(console.transcript().find("*Unterbrochen*\nBeliebige Taste zum Fortsetzen dr\x81"
                                      "cken\n"),
            std::string::npos)
      << console.transcript();
  EXPECT_EQ(console.unread_input(), 0U);
}

}  // namespace
}  // namespace vortaniq
