// The Windows program on a console: Wine gives a program whose standard handles are a terminal
// a console of its own and shows it on that terminal, so the console side of the platform layer
// (keys and lines read through the console API, colours as attributes, text as its characters)
// runs here as it runs on Windows. The tests run when scripts/test-windows names the Windows
// program (VORTANIQ_TEST_PROGRAM) and Wine (VORTANIQ_TEST_EMULATOR), and are skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

constexpr char kWheel[] = "D010 draw 0.010inch x 0.010inch\r\n";
constexpr char kGerber[] = "D10*\r\nX0Y0D02*\r\nX1000Y0D01*\r\nD02M02*\r\n";

// Wine and the Windows program, or nothing when the tests are not run under Wine.
std::vector<std::string> WindowsCommand() {
  const char* program = std::getenv("VORTANIQ_TEST_PROGRAM");
  const char* emulator = std::getenv("VORTANIQ_TEST_EMULATOR");
  if (program == nullptr || *program == '\0' || emulator == nullptr || *emulator == '\0') {
    return {};
  }
  return {emulator, program};
}

class WindowsConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    command_ = WindowsCommand();
    if (command_.empty()) GTEST_SKIP() << "runs the Windows program under Wine (make test-windows)";
    dir_.Write("BOARD.WHL", kWheel);
    dir_.Write("BOARD.GBR", kGerber);
  }
  TerminalSession Start() { return TerminalSession(dir_.path(), {}, -1, command_); }

  TempDir dir_;
  std::vector<std::string> command_;
};

// Wine's console starts slowly the first time. It puts the terminal into raw mode a moment
// after the first prompt shows: keys typed before would wait in the terminal's line.
constexpr int kStart = 30000;

// The menu's choice of EAGLE. Wine may set its terminal's modes once more after the first prompt
// (dropping what was typed, as a terminal does), so the key is typed again, as a user would,
// while the program has not taken it.
void ChooseEagle(TerminalSession& session) {
  ASSERT_TRUE(session.WaitForRawMode()) << session.output();
  for (int attempt = 0; attempt < 3; ++attempt) {
    session.Send("1");
    if (session.WaitFor("Aperture file   =", 3000)) return;
  }
  FAIL() << "the menu took no key: " << session.output();
}

TEST_F(WindowsConsoleTest, AConversionThroughKeysAndEditedLines) {
  TerminalSession session = Start();
  ASSERT_TRUE(session.WaitFor("#:", kStart)) << session.output();
  // The banner's colours reach the console.
  const std::size_t version = session.output().find("Version 1.1.5");
  ASSERT_NE(version, std::string::npos);
  EXPECT_NE(session.output().rfind("\x1b[", version), std::string::npos);
  // A cursor key and a letter at the menu are single keys, taken without echo and dropped.
  ASSERT_TRUE(session.WaitForRawMode()) << session.output();
  session.Send("\x1b[A");
  session.Send("q");
  const std::string shown = session.Drain(500);
  EXPECT_EQ(shown.find('q'), std::string::npos) << ::testing::PrintToString(shown);
  ASSERT_NO_FATAL_FAILURE(ChooseEagle(session));
  EXPECT_NE(session.output().find("EAGLE", version), std::string::npos);
  // The answer is edited on the console: a typing error taken back with the backspace key.
  session.Send("BOARD.WHX\x7fL\r");
  ASSERT_TRUE(session.WaitFor("D 10 Funkt. 1 X 0.0100")) << session.output();
  ASSERT_TRUE(session.WaitFor("Gerber file   =")) << session.output();
  session.Send("board.gbr\r");  // found without regard to case
  ASSERT_TRUE(session.WaitFor("(Wire)     #=")) << session.output();
  session.Send("1\r");
  ASSERT_TRUE(session.WaitFor("[N]")) << session.output();
  session.Send("n");
  ASSERT_TRUE(session.WaitFor("(Pad/Via) #=")) << session.output();
  session.Send("101\r");
  ASSERT_TRUE(session.WaitFor("Bytes frei")) << session.output();
  EXPECT_EQ(session.Wait(), 0) << session.output();
  EXPECT_EQ(dir_.Read("GBR-GBR.SCR").find("\r\r\n"), std::string::npos);
  EXPECT_NE(dir_.Read("GBR-GBR.SCR").find("WIRE"), std::string::npos);
}

// The break key at an answer line and at a single key; the notice's umlaut reaches the terminal
// as its character, whatever the console's code page.
TEST_F(WindowsConsoleTest, TheBreakKeyAtALineAndAtAKey) {
  const struct {
    const char* label;
    bool at_the_menu;
  } cases[] = {
      {"at the menu's key", true},
      {"at the aperture file's line", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TerminalSession session = Start();
    ASSERT_TRUE(session.WaitFor("#:", kStart)) << session.output();
    if (c.at_the_menu) {
      ASSERT_TRUE(session.WaitForRawMode()) << session.output();
    } else {
      ASSERT_NO_FATAL_FAILURE(ChooseEagle(session));
    }
    // Typed again while it is not taken (see ChooseEagle); one more is harmless, since the
    // program ends after the break either way.
    bool broken = false;
    for (int attempt = 0; attempt < 3 && !broken; ++attempt) {
      session.Send("\x03");
      broken = session.WaitFor("*Unterbrochen*", 3000);
    }
    ASSERT_TRUE(broken) << session.output();
    ASSERT_TRUE(
        session.WaitFor("Beliebige Taste zum Fortsetzen dr\xc3\xbc"
                        "cken"))
        << session.output();
    session.Drain(800);  // keys typed during the brief pause are discarded
    session.Send("x");
    EXPECT_EQ(session.Wait(), 130) << session.output();
  }
}

}  // namespace
}  // namespace vortaniq::testing
