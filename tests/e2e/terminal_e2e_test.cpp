// The real binary on a real pseudo-terminal: what only a terminal shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

TEST(TerminalEndToEnd, ColoursKeysAndTheBreak) {
  TempDir dir;
  TerminalSession session(dir.path());
  ASSERT_TRUE(session.WaitFor("#:")) << session.output();
  // The banner's colours reach the terminal as escape sequences.
  const std::size_t version = session.output().find("Version 1.1.5");
  ASSERT_NE(version, std::string::npos);
  EXPECT_NE(session.output().rfind("\x1b[", version), std::string::npos);
  // A cursor key and a letter at the menu are dropped: nothing changes on the screen.
  session.Send("\x1b[A");
  session.Send("q");
  EXPECT_EQ(session.Drain(300), "");
  session.Send("1");
  ASSERT_TRUE(session.WaitFor("EAGLE")) << session.output();
  // The prompt is black on green; the answer the terminal echoes is in the normal colour.
  ASSERT_TRUE(session.WaitFor("Wheel/Aperture file   =\x1b[")) << session.output();
  // Ctrl-C at the answer ends the program after the key wait, with the modes restored.
  session.Send("\x03");
  ASSERT_TRUE(session.WaitFor("*Unterbrochen*")) << session.output();
  ASSERT_TRUE(session.WaitFor("Beliebige Taste zum Fortsetzen dr")) << session.output();
  session.Drain(800);  // keys typed during the brief pause are discarded
  session.Send("x");
  EXPECT_EQ(session.Wait(), 130) << session.output();
  EXPECT_TRUE(session.ModesRestored());
}

constexpr char kWheel[] = "D010 draw 0.010inch x 0.010inch\r\n";
constexpr char kGerber[] = "D10*\r\nX0Y0D02*\r\nX1000Y0D01*\r\nD02M02*\r\n";

// One step of a session: wait for a text, then type keys or send a signal.
struct Step {
  const char* wait_for;
  const char* keys = "";
  int signal_number = 0;
};

// The user's modes come back however the dialogue ends, and so do the normal colours.
TEST(TerminalEndToEnd, ModesAndColoursComeBackAfterEveryWayOut) {
  const std::vector<Step> to_the_wheel_prompt = {{"#:", "1"}, {"Aperture file   ="}};
  const std::vector<Step> conversion = {{"#:", "1"},
                                        {"Aperture file   =", "BOARD.WHL\r"},
                                        {"Gerber file   =", "BOARD.GBR\r"},
                                        {"(Wire)     #=", "1\r"},
                                        {"[N]", "n"},
                                        {"(Pad/Via) #=", "101\r"}};
  struct Case {
    const char* label;
    std::vector<Step> steps;
    int status;
  };
  const Case cases[] = {
      {"a normal end", conversion, 0},
      {"the break at a key",
       {{"#:", "\x03"}, {"*Unterbrochen*"}, {"Beliebige Taste zum Fortsetzen dr"}},
       130},
      {"a fatal error", {{"#:", "3"}, {"Aperture file   =", "EMPTY.WHL\r"}}, 1},
      {"the program's stop",
       {{"#:", "4"}, {"Aperture file   =", "NOTAB.APT\r"}, {"Beliebige Taste zum Fortsetzen"}},
       1},
      {"SIGTERM at a key", {{"#:", "", SIGTERM}}, 128 + SIGTERM},
      {"SIGHUP at a key", {{"#:", "", SIGHUP}}, 128 + SIGHUP},
      {"SIGTERM at an answer",
       {{"#:", "1"}, {"Aperture file   =", "BOARD", SIGTERM}},
       128 + SIGTERM},
      {"SIGHUP at an answer", {{"#:", "1"}, {"Aperture file   =", "", SIGHUP}}, 128 + SIGHUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    dir.Write("BOARD.GBR", kGerber);
    dir.Write("EMPTY.WHL", "");
    dir.Write("NOTAB.APT", "1 10 ROUND 60 60\r\n");
    TerminalSession session(dir.path());
    for (const Step& step : c.steps) {
      ASSERT_TRUE(session.WaitFor(step.wait_for)) << session.output();
      session.Drain(100);  // the read has begun
      session.Send(step.keys);
      if (step.signal_number != 0) session.Signal(step.signal_number);
    }
    if (std::string_view(c.steps.back().wait_for).starts_with("Beliebige Taste")) {
      session.Drain(800);  // keys typed during the pause before a key wait are discarded
      session.Send("x");
    }
    EXPECT_EQ(session.Wait(), c.status) << session.output();
    EXPECT_TRUE(session.ModesRestored());
    EXPECT_TRUE(session.output().ends_with("\x1b[0m")) << session.output();
  }
}

// Output into a pipe whose reader has gone ends the dialogue at once, quietly, and the modes
// of the key wait it was in do not stay.
TEST(TerminalEndToEnd, ABrokenOutputPipeEndsQuietly) {
  TempDir dir;
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  close(output[0]);
  TerminalSession session(dir.path(), {}, output[1]);
  close(output[1]);
  EXPECT_EQ(session.Wait(), 128 + SIGPIPE);
  EXPECT_TRUE(session.ModesRestored());
  EXPECT_EQ(session.output(), "");
}

// A Gerber line shown by the unknown-command dialogue reaches the terminal as glyphs: neither
// an escape sequence (ESC [ 2 J) nor the 8-bit CSI (0x9B) can clear the screen.
TEST(TerminalEndToEnd, ControlBytesOfAGerberLineShowAsGlyphs) {
  const struct {
    const char* label;
    std::map<std::string, std::string> environment;
    const char* shown;
  } cases[] = {{"UTF-8",
                {},
                "\xe2\x86\x90[2J\xc2\xa2"
                "2J"},  // ←[2J¢2J
               {"plain", {{"LANG", "C"}}, "?[2J?2J"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    dir.Write("BOARD.GBR",
              "D10*\r\n\x1b[2J\x9b"
              "2J\r\nD02M02*\r\n");
    TerminalSession session(dir.path(), c.environment);
    const std::vector<Step> steps = {{"#:", "1"},
                                     {"Aperture file   =", "BOARD.WHL\r"},
                                     {"Gerber file   =", "BOARD.GBR\r"},
                                     {"(Wire)     #=", "1\r"},
                                     {"[N]", "n"},
                                     {"(Pad/Via) #=", "101\r"},
                                     {"Unknown command!?", ""},
                                     {"? ", "\r"}};
    for (const Step& step : steps) {
      ASSERT_TRUE(session.WaitFor(step.wait_for)) << session.output();
      session.Send(step.keys);
    }
    EXPECT_EQ(session.Wait(), 0) << session.output();
    EXPECT_NE(session.output().find(std::string(c.shown) + "\r\n"), std::string::npos)
        << session.output();
    EXPECT_EQ(session.output().find("\x1b[2J\x9b"), std::string::npos);
    EXPECT_EQ(session.output().find('\x9b'), std::string::npos);
  }
}

// Colours only where wanted: with NO_COLOR the terminal is still cleared but gets no colour;
// output that is not a terminal gets no escape sequence at all.
TEST(TerminalEndToEnd, NoColoursWithNoColorAndNoEscapesOffTheTerminal) {
  {
    SCOPED_TRACE("NO_COLOR");
    TempDir dir;
    TerminalSession session(dir.path(), {{"NO_COLOR", "1"}});
    ASSERT_TRUE(session.WaitFor("#:")) << session.output();
    session.Send("6");
    EXPECT_EQ(session.Wait(), 0);
    EXPECT_TRUE(session.output().starts_with("\x1b[H\x1b[2J")) << session.output();
    EXPECT_EQ(session.output().find("\x1b[0"), std::string::npos) << session.output();
    EXPECT_TRUE(session.ModesRestored());
  }
  {
    SCOPED_TRACE("output to a file, keys from the terminal");
    TempDir dir;
    const std::filesystem::path log = dir.path() / "log";
    const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    TerminalSession session(dir.path(), {}, file);
    close(file);
    for (int tries = 0; tries < 100 && TempDir::ReadFile(log).find("#:") == std::string::npos;
         ++tries) {
      session.Drain(50);
    }
    session.Send("6");
    EXPECT_EQ(session.Wait(), 0);
    const std::string written = TempDir::ReadFile(log);
    EXPECT_NE(written.find("#:"), std::string::npos) << written;
    EXPECT_EQ(written.find('\x1b'), std::string::npos) << written;
    EXPECT_TRUE(session.ModesRestored());
  }
}

}  // namespace
}  // namespace vortaniq::testing
