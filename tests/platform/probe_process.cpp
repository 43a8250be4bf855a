#include "platform/probe_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace vortaniq::testing {
namespace {

constexpr int kPatienceMilliseconds = 10'000;

[[noreturn]] void ExecProbe(const std::vector<std::string>& arguments,
                            const EnvironmentChanges& environment) {
  for (const auto& [name, value] : environment) {
    if (value.has_value()) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  std::vector<char*> argv;
  std::string program = TERMINAL_PROBE;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

int WaitStatus(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The shell of a job: starts the probe in a process group of its own in the terminal's
// foreground, tells its process id on `report`, and ends as the probe ended.
[[noreturn]] void RunJob(int terminal, int report, const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment) {
  int go[2];
  if (pipe(go) != 0) _exit(127);
  const pid_t probe = fork();
  if (probe == 0) {
    close(go[1]);
    char byte = 0;
    if (read(go[0], &byte, 1) != 1) _exit(127);  // in the foreground now
    ExecProbe(arguments, environment);
  }
  close(go[0]);
  setpgid(probe, probe);
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(terminal, probe);
  [[maybe_unused]] const ssize_t told = write(report, &probe, sizeof probe);
  [[maybe_unused]] const ssize_t went = write(go[1], "g", 1);
  const int status = WaitStatus(probe);
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

}  // namespace

PtyProbe::PtyProbe(const std::vector<std::string>& arguments, const EnvironmentChanges& environment,
                   bool as_job) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
  tcgetattr(slave_, &modes_before_);
  int report[2] = {-1, -1};
  if (as_job && pipe(report) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(master_);
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    dup2(slave_, STDERR_FILENO);
    if (slave_ > STDERR_FILENO) close(slave_);
    signal(SIGPIPE, SIG_DFL);  // as a shell starts a program, whatever this test ignores
    if (as_job) {
      close(report[0]);
      RunJob(STDIN_FILENO, report[1], arguments, environment);
    }
    ExecProbe(arguments, environment);
  }
  probe_ = pid_;
  if (as_job) {
    close(report[1]);
    if (read(report[0], &probe_, sizeof probe_) != sizeof probe_) probe_ = pid_;
    close(report[0]);
  }
}

PtyProbe::~PtyProbe() {
  if (pid_ > 0) {
    if (probe_ != pid_) kill(probe_, SIGKILL);
    kill(pid_, SIGKILL);
    WaitStatus(pid_);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

bool PtyProbe::ReadSome(int timeout_milliseconds) {
  pollfd readable{master_, POLLIN, 0};
  if (poll(&readable, 1, timeout_milliseconds) <= 0) return false;
  char buffer[4096];
  const ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  output_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

bool PtyProbe::WaitFor(std::string_view text, int count) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMilliseconds);
  for (;;) {
    int found = 0;
    for (std::size_t at = output_.find(text); at != std::string::npos;
         at = output_.find(text, at + text.size())) {
      ++found;
    }
    if (found >= count) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    ReadSome(100);
  }
}

void PtyProbe::Type(std::string_view bytes) {
  [[maybe_unused]] const ssize_t written = write(master_, bytes.data(), bytes.size());
}

void PtyProbe::Signal(int signal_number) { kill(probe_, signal_number); }

// The state letter of /proc/PID/stat: "T" while stopped.
bool PtyProbe::WaitUntilStopped() {
  const std::string stat_file = "/proc/" + std::to_string(probe_) + "/stat";
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMilliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream stat(stat_file);
    std::string line;
    std::getline(stat, line);
    const std::size_t after_name = line.rfind(')');
    if (after_name != std::string::npos && after_name + 2 < line.size() &&
        line[after_name + 2] == 'T') {
      return true;
    }
    ReadSome(20);
  }
  return false;
}

int PtyProbe::Finish() {
  const int status = WaitStatus(pid_);
  pid_ = -1;
  while (ReadSome(50)) {
  }
  return status;
}

termios PtyProbe::CurrentModes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

PipeRun RunProbeThroughPipes(const std::vector<std::string>& arguments, std::string_view input,
                             const EnvironmentChanges& environment) {
  signal(SIGPIPE, SIG_IGN);  // the probe may end before it has read all input
  int to_probe[2];
  int from_probe[2];
  PipeRun run;
  if (pipe(to_probe) != 0 || pipe(from_probe) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(to_probe[0], STDIN_FILENO);
    dup2(from_probe[1], STDOUT_FILENO);
    for (const int fd : {to_probe[0], to_probe[1], from_probe[0], from_probe[1]}) close(fd);
    ExecProbe(arguments, environment);
  }
  close(to_probe[0]);
  close(from_probe[1]);
  [[maybe_unused]] const ssize_t written = write(to_probe[1], input.data(), input.size());
  close(to_probe[1]);
  char buffer[4096];
  ssize_t got;
  while ((got = read(from_probe[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(from_probe[0]);
  run.status = WaitStatus(pid);
  return run;
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace vortaniq::testing
