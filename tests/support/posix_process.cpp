#include <fcntl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "support/environment.h"
#include "support/run_binary.h"

namespace vortaniq::testing {

BinaryRun RunProgram(const std::filesystem::path& directory, const std::string& program,
                     std::string_view input, const std::vector<std::string>& arguments,
                     std::chrono::seconds allowed) {
  std::signal(SIGPIPE, SIG_IGN);  // the program may end before it has read all input
  int to_child[2];
  int from_child[2];
  if (pipe(to_child) != 0 || pipe(from_child) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(to_child[0], 0);
    dup2(from_child[1], 1);
    dup2(from_child[1], 2);
    close(to_child[1]);
    close(from_child[0]);
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("LC_ALL", "C", 1);  // code page 437 bytes as they stand
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    std::vector<std::string> copies = arguments;
    for (auto& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp(name.c_str(), argv.data());
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  // Feed the input while reading the output, so neither side blocks on a full pipe.
  BinaryRun run;
  const auto deadline = std::chrono::steady_clock::now() + allowed;
  std::size_t written = 0;
  fcntl(to_child[1], F_SETFL, O_NONBLOCK);
  char buffer[65536];
  bool input_open = true;
  if (input.empty()) {
    close(to_child[1]);
    input_open = false;
  }
  for (;;) {
    if (!run.hung && std::chrono::steady_clock::now() > deadline) {
      run.hung = true;
      kill(pid, SIGKILL);
    }
    if (input_open) {
      const ssize_t n = write(to_child[1], input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (written == input.size() || (n < 0 && errno == EPIPE)) {
        close(to_child[1]);
        input_open = false;
      }
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(from_child[0], &readable);
    timeval wait{0, input_open ? 10000 : 500000};
    if (select(from_child[0] + 1, &readable, nullptr, nullptr, &wait) > 0) {
      const ssize_t n = read(from_child[0], buffer, sizeof buffer);
      if (n <= 0) break;
      run.output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  if (input_open) close(to_child[1]);
  close(from_child[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

void SetVariable(const char* name, const char* value) { setenv(name, value, 1); }

void UnsetVariable(const char* name) { unsetenv(name); }

}  // namespace vortaniq::testing
