// Runs a command with its standard input and output redirected to files, waits for it and prints
// its wall time, CPU time, peak resident memory and exit status as one line of shell assignments:
//
//   seconds=1.234567 user=1.100 system=0.120 peak_kib=3456 status=0
//
// Standard error stays where it was. The peak memory is the kernel's ru_maxrss of the child,
// so no timing tool needs to be installed.
//
// Usage: measure <input-file> <output-file> <command> [arguments...]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// In the child: put the file on the descriptor, or end the child.
void Redirect(const char* path, int flags, int descriptor) {
  const int opened = open(path, flags, 0644);
  if (opened < 0 || dup2(opened, descriptor) < 0) {
    std::fprintf(stderr, "measure: %s: %s\n", path, std::strerror(errno));
    _exit(127);
  }
  close(opened);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: measure <input-file> <output-file> <command> [arguments...]\n", stderr);
    return 2;
  }
  const double start = Now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("measure: fork");
    return 1;
  }
  if (child == 0) {
    Redirect(argv[1], O_RDONLY, STDIN_FILENO);
    Redirect(argv[2], O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    execvp(argv[3], argv + 3);
    std::fprintf(stderr, "measure: %s: %s\n", argv[3], std::strerror(errno));
    _exit(127);
  }

  int wait_status = 0;
  rusage usage{};
  while (wait4(child, &wait_status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("measure: wait4");
      return 1;
    }
  }
  const double elapsed = Now() - start;

  int status = 0;
  if (WIFEXITED(wait_status)) {
    status = WEXITSTATUS(wait_status);
  } else if (WIFSIGNALED(wait_status)) {
    status = 128 + WTERMSIG(wait_status);
  }
  std::printf("seconds=%.6f user=%.3f system=%.3f peak_kib=%ld status=%d\n", elapsed,
              Seconds(usage.ru_utime), Seconds(usage.ru_stime), usage.ru_maxrss, status);
  return 0;
}
