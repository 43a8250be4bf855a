// The real console, driven as a user's terminal drives it (a pseudo-terminal) and as a script
// drives it (pipes), through a small probe program.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/hex_text.h"
#include "platform/probe_process.h"

namespace vortaniq {
namespace {

using testing::EnvironmentChanges;
using testing::PtyProbe;
using testing::RunProbeThroughPipes;
using testing::SameModes;

constexpr int kBreakStatus = 130;

using vortaniq::testing::Hex;

std::string Text(std::string_view bytes) { return "text=" + Hex(bytes); }

const EnvironmentChanges kPlainLocale = {{"LC_ALL", "C"},
                                         {"LC_CTYPE", std::nullopt},
                                         {"LANG", std::nullopt},
                                         {"NO_COLOR", std::nullopt}};
const EnvironmentChanges kUtf8Locale = {{"LC_ALL", std::nullopt},
                                        {"LC_CTYPE", std::nullopt},
                                        {"LANG", "C.UTF-8"},
                                        {"NO_COLOR", std::nullopt}};

bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

TEST(TerminalConsoleOnPty, KeysComeRawAndWholeAnswersEdited) {
  PtyProbe probe({Text("PROMPT"), "key", "key", "key", "key", "key", "key", "key", "key", "answer"},
                 kPlainLocale);
  ASSERT_TRUE(probe.WaitFor("PROMPT"));
  struct Case {
    std::string_view typed;
    const char* reported;
  };
  const Case cases[] = {
      {"\x1b[A", "KEY=0048"},     // cursor up: NUL + scan code 72
      {"\x1bOP", "KEY=003b"},     // F1
      {"\x1b[15~", "KEY=003f"},   // F5
      {"\x1b[1;5C", "KEY=004d"},  // Ctrl + cursor right
      {"x", "KEY=78"},
      {"\r", "KEY=0d"},                             // Enter
      {"\x1b", "KEY=1b"},                           // Esc alone, once no sequence follows
      {std::string_view("\x1b\0", 2), "KEY=0000"},  // Alt + Ctrl-Space: an unknown key
  };
  int keys = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    probe.Type(c.typed);
    ASSERT_TRUE(probe.WaitFor("KEY=", ++keys));
    EXPECT_TRUE(probe.WaitFor(std::string(c.reported) + "\r\n")) << probe.output();
  }
  probe.Type("hello\r");
  ASSERT_TRUE(probe.WaitFor("ANSWER=68656c6c6f\r\n")) << probe.output();
  EXPECT_TRUE(ExitedWith(probe.Finish(), 0));
  const std::string& output = probe.output();
  // Keys are not echoed; the answer is, by the terminal.
  EXPECT_EQ(output.find("x"), std::string::npos) << output;
  EXPECT_EQ(output.find("^["), std::string::npos) << output;
  EXPECT_NE(output.find("hello\r\n"), std::string::npos) << output;
  EXPECT_TRUE(SameModes(probe.modes_before(), probe.CurrentModes()));
}

TEST(TerminalConsoleOnPty, CtrlCIsTheBreakAtAKeyAndAtAnAnswer) {
  const struct {
    const char* read;
    const char* typed_first;
  } cases[] = {{"key", ""}, {"answer", "ab"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    PtyProbe probe({Text("PROMPT"), c.read, Text("NOT REACHED")}, kPlainLocale);
    ASSERT_TRUE(probe.WaitFor("PROMPT"));
    probe.Type(c.typed_first);
    probe.Type("\x03");
    EXPECT_TRUE(probe.WaitFor("BREAK\r\n")) << probe.output();
    EXPECT_TRUE(ExitedWith(probe.Finish(), kBreakStatus));
    EXPECT_EQ(probe.output().find("NOT REACHED"), std::string::npos);
    EXPECT_TRUE(SameModes(probe.modes_before(), probe.CurrentModes()));
  }
}

TEST(TerminalConsoleOnPty, EndOfInputIsTheBreak) {
  PtyProbe probe({Text("PROMPT"), "answer"}, kPlainLocale);
  ASSERT_TRUE(probe.WaitFor("PROMPT"));
  probe.Type("\x04");  // Ctrl-D on an empty line
  EXPECT_TRUE(probe.WaitFor("BREAK\r\n")) << probe.output();
  EXPECT_TRUE(ExitedWith(probe.Finish(), kBreakStatus));
}

TEST(TerminalConsoleOnPty, ModesComeBackWhenASignalEndsAKeyWait) {
  for (const int signal_number : {SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
    SCOPED_TRACE(signal_number);
    PtyProbe probe({Text("PROMPT"), "key"}, kPlainLocale);
    ASSERT_TRUE(probe.WaitFor("PROMPT"));
    EXPECT_FALSE(SameModes(probe.modes_before(), probe.CurrentModes()));  // raw while it waits
    probe.Signal(signal_number);
    const int status = probe.Finish();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number);
    EXPECT_TRUE(SameModes(probe.modes_before(), probe.CurrentModes()));
  }
}

// A stopped program leaves the user's modes to the shell, and takes its own again when it goes
// on: the key it waited for is still read raw.
TEST(TerminalConsoleOnPty, AStopGivesTheUserModesBackUntilTheProgramGoesOn) {
  for (const char* read : {"key", "answer"}) {
    SCOPED_TRACE(read);
    PtyProbe probe({Text("PROMPT"), read}, kPlainLocale, true);
    ASSERT_TRUE(probe.WaitFor("PROMPT"));
    const termios waiting = probe.CurrentModes();
    probe.Signal(SIGTSTP);
    ASSERT_TRUE(probe.WaitUntilStopped());
    EXPECT_TRUE(SameModes(probe.modes_before(), probe.CurrentModes()));
    probe.Signal(SIGCONT);
    for (int tries = 0; tries < 100 && !SameModes(probe.CurrentModes(), waiting); ++tries) {
      usleep(10'000);
    }
    EXPECT_TRUE(SameModes(probe.CurrentModes(), waiting));
    probe.Type(std::string(read) == "key" ? "x" : "x\r");
    EXPECT_TRUE(probe.WaitFor("=78\r\n")) << probe.output();
    EXPECT_TRUE(ExitedWith(probe.Finish(), 0));
    EXPECT_TRUE(SameModes(probe.modes_before(), probe.CurrentModes()));
  }
}

TEST(TerminalConsoleOnPty, ColoursClearAndGlyphs) {
  const std::vector<std::string> commands = {
      "clear",   "colour=14,0", Text("Hi"), "colour=28,7",
      Text("X"), "colour=7,0",  "line",     Text("\x9a\x81\x1b\x01\x7f\n"),
      "line"};
  struct Case {
    const char* label;
    EnvironmentChanges environment;
    std::string glyphs;
  };
  const Case cases[] = {
      {"UTF-8", kUtf8Locale,
       "\xc3\x9c\xc3\xbc\xe2\x86\x90\xe2\x98\xba\xe2\x8c\x82\xe2\x97\x99"},  // Üü←☺⌂◙
      // Not UTF-8: bytes 128..159 would be control codes to such a terminal.
      {"plain", kPlainLocale, "??????"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PtyProbe probe(commands, c.environment);
    EXPECT_TRUE(ExitedWith(probe.Finish(), 0));
    const std::string& output = probe.output();
    // The screen is cleared in the normal colour, yellow (14) is bright brown, 28 blinks light
    // red on grey; the colours are reset on the way out.
    EXPECT_NE(output.find("\x1b[0;37;40m\x1b[H\x1b[2J"), std::string::npos) << output;
    EXPECT_NE(output.find("\x1b[0;93;40mHi\x1b[0;5;91;47mX\x1b[0;37;40m\r\n"), std::string::npos)
        << output;
    EXPECT_NE(output.find(c.glyphs + "\r\n"), std::string::npos) << output;
    EXPECT_EQ(output.substr(output.size() - 4), "\x1b[0m");
  }
}

TEST(TerminalConsoleOnPty, NoColorKeepsClearButDropsColours) {
  EnvironmentChanges environment = kPlainLocale;
  environment["NO_COLOR"] = "1";
  PtyProbe probe({"clear", "colour=14,0", Text("Hi"), "line"}, environment);
  EXPECT_TRUE(ExitedWith(probe.Finish(), 0));
  EXPECT_EQ(probe.output(), "\x1b[H\x1b[2JHi\r\n");
}

TEST(TerminalConsoleOnPty, RowsWrapAndCursorMoves) {
  PtyProbe probe(
      {"clear", Text(std::string(80, 'x')), "row", Text("a"), "line", Text("b"), "move=2,5", "row"},
      kPlainLocale);
  EXPECT_TRUE(ExitedWith(probe.Finish(), 0));
  const std::string& output = probe.output();
  // After the 80th character the cursor is on the next row, as on the PC screen.
  EXPECT_NE(output.find(std::string(80, 'x') + "\r\nROW=2\r\n"), std::string::npos) << output;
  // Row 4 to row 2, column 5: moved relative to the cursor.
  EXPECT_NE(output.find("b\r\x1b[2A\x1b[4CROW=2\r\n"), std::string::npos) << output;
}

TEST(TerminalConsoleOnPty, RowStopsAtTheBottomOfTheScreen) {
  std::vector<std::string> commands = {"clear"};
  for (int i = 0; i < 30; ++i) commands.push_back("line");
  commands.push_back("row");
  PtyProbe probe(commands, kPlainLocale);
  EXPECT_TRUE(ExitedWith(probe.Finish(), 0));
  EXPECT_NE(probe.output().find("ROW=24\r\n"), std::string::npos);
}

TEST(TerminalConsoleThroughPipes, EveryReadTakesALineAndNoEscapeIsWritten) {
  const testing::PipeRun run =
      RunProbeThroughPipes({"redirected", "clear", "colour=14,0", Text("Hi"), "key", "key", "key",
                            "answer", "answer", "key"},
                           "1x\n\r\n\x1b[A\nname\r\nlast", kPlainLocale);
  EXPECT_TRUE(ExitedWith(run.status, kBreakStatus));
  // Keys take the first byte of a line (an empty line is Enter) and are not echoed; answers are
  // echoed with their line end; a last line without a line end still counts.
  EXPECT_EQ(run.output,
            "REDIRECTED=1\n"
            "HiKEY=31\nKEY=0d\nKEY=1b\n"
            "name\nANSWER=6e616d65\n"
            "last\nANSWER=6c617374\n"
            "BREAK\n");
}

TEST(TerminalConsoleThroughPipes, ScreenOperationsBecomePlainLines) {
  const testing::PipeRun run =
      RunProbeThroughPipes({Text("Aperture D  10"), "move=1,1", Text("Aperture D  11"), "clear",
                            Text("\x1b[31m"), "move=3,1", Text(std::string(85, 'y')), "line"},
                           "", kPlainLocale);
  EXPECT_TRUE(ExitedWith(run.status, 0));
  EXPECT_EQ(run.output,
            "Aperture D  10\nAperture D  11\n?[31m\n" + std::string(80, 'y') + "\nyyyyy\n");
}

}  // namespace
}  // namespace vortaniq
