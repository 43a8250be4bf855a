#pragma once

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
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vortaniq::testing {

// A program on a pseudo-terminal that is its controlling terminal, in a UTF-8 locale with
// colours wanted unless `environment` says otherwise: the real binary, or `command` (a program
// looked up on PATH and its arguments). Standard output may go to `output_fd` in place of the
// terminal.
class TerminalSession {
 public:
  explicit TerminalSession(const std::filesystem::path& directory,
                           const std::map<std::string, std::string>& environment = {},
                           int output_fd = -1,
                           std::vector<std::string> command = {VORTANIQ_BINARY}) {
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
      std::vector<char*> argv;
      for (std::string& argument : command) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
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
  // Waits until the terminal is out of line mode (the program reads single keys), collecting
  // output meanwhile; false when the time is up.
  bool WaitForRawMode(int milliseconds = 10000) {
    for (int waited = 0; waited < milliseconds; waited += 20) {
      termios modes{};
      tcgetattr(slave_, &modes);
      if ((modes.c_lflag & ICANON) == 0) return true;
      ReadSome(20);
    }
    return false;
  }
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

}  // namespace vortaniq::testing
