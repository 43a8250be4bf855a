// The real binary on a real pseudo-terminal: what only a terminal shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

// The program on a pseudo-terminal that is its controlling terminal, in a UTF-8 locale with
// colours wanted unless `environment` says otherwise. Standard output may go to `output_fd` in
// place of the terminal.
class TerminalSession {
 public:
  explicit TerminalSession(const std::filesystem::path& directory,
                           const std::map<std::string, std::string>& environment = {},
                           int output_fd = -1) {
    winsize size{};
    size.ws_row = 50;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    tcgetattr(slave_, &before_);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, 0);
      dup2(slave_, 1);
      dup2(slave_, 2);
      if (output_fd >= 0) dup2(output_fd, 1);
      close(master_);
      if (chdir(directory.c_str()) != 0) _exit(127);
      unsetenv("NO_COLOR");
      unsetenv("LC_ALL");
      unsetenv("LC_CTYPE");
      setenv("LANG", "C.UTF-8", 1);
      for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
      signal(SIGPIPE, SIG_DFL);  // as a shell starts a program
      execl(VORTANIQ_BINARY, VORTANIQ_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~TerminalSession() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  void Signal(int signal_number) { kill(pid_, signal_number); }
  void Send(std::string_view keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Reads until `text` has appeared (after what was seen before), or the time is up.
  bool WaitFor(const std::string& text, int milliseconds = 5000) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (output_.find(text, seen_) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
    }
    seen_ = output_.find(text, seen_) + text.size();
    return true;
  }
  // Collects output for a while and returns what arrived.
  std::string Drain(int milliseconds) {
    const std::size_t from = output_.size();
    while (ReadSome(milliseconds)) {
    }
    return output_.substr(from);
  }
  // The exit status, or -1 when the program has not ended within a few seconds.
  int Wait() {
    int status = 0;
    for (int tries = 0; tries < 100; ++tries) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        Drain(100);  // what the program wrote last
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      Drain(50);
    }
    return -1;
  }
  [[nodiscard]] const std::string& output() const { return output_; }
  [[nodiscard]] bool ModesRestored() const {
    termios after{};
    tcgetattr(slave_, &after);
    return after.c_lflag == before_.c_lflag && after.c_iflag == before_.c_iflag &&
           after.c_oflag == before_.c_oflag;
  }

 private:
  bool ReadSome(int milliseconds) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  termios before_{};
  std::string output_;
  std::size_t seen_ = 0;
};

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
