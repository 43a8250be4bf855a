// Standard output into a pipe whose reader has gone (`vortaniq convert --help | head -1` once
// head has its line): the program ends quietly, without a word on standard error and without
// waiting, whether it is ended by SIGPIPE (as a shell starts it) or told of the broken pipe by
// its writes (when SIGPIPE is ignored). A script into a FIFO whose reader goes ends the same way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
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

// Reads `count` bytes from a FIFO open for reading (without waiting), then closes it.
void ReadAndLeave(int fifo, std::size_t count) {
  char buffer[4096];
  std::size_t read_so_far = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (read_so_far < count && std::chrono::steady_clock::now() < deadline) {
    pollfd readable{fifo, POLLIN, 0};
    if (poll(&readable, 1, 100) <= 0) continue;
    const ssize_t got = read(fifo, buffer, sizeof buffer);
    if (got > 0) read_so_far += static_cast<std::size_t>(got);
  }
  close(fifo);
}

// Megabytes of script, written by the output's own thread once the first buffer is full: the
// reader leaves after 100 KB, and the program ends by SIGPIPE, or (SIGPIPE ignored) tells of it.
TEST(ClosedOutputEndToEnd, AScriptIntoAFifoWhoseReaderLeaves) {
  std::string board = "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*X0Y0D02*\n";
  for (int i = 1; i < 100000; ++i)
    board += "X" + std::to_string(i) + "Y" + std::to_string(i) + "D01*\n";
  board += "M02*\n";
  for (const bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE as a shell leaves it");
    TempDir dir;
    dir.Write("BIG.GBX", board);
    const std::filesystem::path fifo = dir.path() / "OUT.SCR";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    // Closed on exec: the program holds no reader of its own, which would keep the FIFO open.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::thread leaving(ReadAndLeave, reader, std::size_t{100000});
    const ClosedOutputRun run = RunIntoClosedPipe(
        dir.path(), {"convert", "--quiet", "--output", "OUT.SCR", "BIG.GBX"}, "", ignored);
    leaving.join();
    EXPECT_FALSE(run.hung);
    if (ignored) {
      EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.status;
      EXPECT_NE(run.errors.find("vortaniq: BIG.GBX: not converted: "), std::string::npos)
          << run.errors;
    } else {
      EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGPIPE) << run.status;
    }
  }
}

}  // namespace
}  // namespace vortaniq::testing
