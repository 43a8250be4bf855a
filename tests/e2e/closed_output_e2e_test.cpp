// Standard output into a pipe whose reader has gone (`vortaniq convert --help | head -1` once
// head has its line): the program ends quietly, without a word on standard error and without
// waiting, whether it is ended by SIGPIPE (as a shell starts it) or told of the broken pipe by
// its writes (when SIGPIPE is ignored).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

struct ClosedOutputRun {
  int status = -1;  // the wait status
  std::string errors;
  bool hung = false;
};

ClosedOutputRun RunIntoClosedPipe(const std::filesystem::path& directory,
                                  const std::vector<std::string>& arguments,
                                  const std::string& input, bool ignore_broken_pipe) {
  ClosedOutputRun run;
  int output[2];
  int errors[2];
  int to_program[2];
  if (pipe(output) != 0 || pipe(errors) != 0 || pipe(to_program) != 0) return run;
  close(output[0]);  // the reader has gone
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(to_program[0], 0);
    dup2(output[1], 1);
    dup2(errors[1], 2);
    for (const int fd : {output[1], errors[0], errors[1], to_program[0], to_program[1]}) close(fd);
    if (chdir(directory.c_str()) != 0) _exit(127);
    signal(SIGPIPE, ignore_broken_pipe ? SIG_IGN : SIG_DFL);
    std::vector<char*> argv;
    std::string binary = VORTANIQ_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(output[1]);
  close(errors[1]);
  close(to_program[0]);
  signal(SIGPIPE, SIG_IGN);  // the program may not read all its input
  [[maybe_unused]] const ssize_t written = write(to_program[1], input.data(), input.size());
  close(to_program[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  char buffer[4096];
  for (;;) {
    pollfd readable{errors[0], POLLIN, 0};
    if (poll(&readable, 1, 100) > 0) {
      const ssize_t got = read(errors[0], buffer, sizeof buffer);
      if (got <= 0) break;
      run.errors.append(buffer, static_cast<std::size_t>(got));
    }
    if (std::chrono::steady_clock::now() > deadline) {
      run.hung = true;
      kill(pid, SIGKILL);
      break;
    }
  }
  close(errors[0]);
  waitpid(pid, &run.status, 0);
  return run;
}

TEST(ClosedOutputEndToEnd, EveryFrontEndEndsQuietly) {
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::string input;
    int status_when_told;  // the exit status when SIGPIPE is ignored
  } cases[] = {
      {"vortaniq convert --help", {"convert", "--help"}, "", 0},
      {"vortaniq --help", {"--help"}, "", 0},
      {"the dialogue's banner", {}, "1\nBOARD.WHL\nBOARD.GBR\n1\nN\n101\n", 0},
      {"the dialogue at its end of input", {}, "", 130},
  };
  for (const auto& c : cases) {
    for (const bool ignored : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (ignored ? ", SIGPIPE ignored" : ""));
      TempDir dir;
      dir.Write("BOARD.WHL", "D010 draw 0.010inch x 0.010inch\r\n");
      dir.Write("BOARD.GBR", "D10*\r\nX0Y0D02*\r\nX1000Y0D01*\r\nD02M02*\r\n");
      const ClosedOutputRun run = RunIntoClosedPipe(dir.path(), c.arguments, c.input, ignored);
      EXPECT_FALSE(run.hung);
      EXPECT_EQ(run.errors, "");
      if (ignored) {
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == c.status_when_told)
            << run.status;
      } else {
        EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGPIPE) << run.status;
      }
    }
  }
}

}  // namespace
}  // namespace vortaniq::testing
