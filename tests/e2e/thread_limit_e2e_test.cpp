// A machine that gives the program no second thread (a user at the limit of their processes):
// the scripts are written on the program's own thread, the same as with the writer thread.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

constexpr uid_t kNobody = 65534;

// Runs `vortaniq convert` in `directory` as a user who may start no further thread: root gives
// up its rights first (the limit does not bind it). Returns the wait status, or -1 when the user
// cannot be changed.
int ConvertWithoutThreads(const std::filesystem::path& directory,
                          const std::vector<std::string>& arguments) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
    // LeakSanitizer's check at the exit needs a thread of its own, which the limit refuses.
    const char* const sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string options =
        std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    const rlimit one{1, 1};
    if (setrlimit(RLIMIT_NPROC, &one) != 0 || chdir(directory.c_str()) != 0) _exit(126);
    std::vector<std::string> copies = {VORTANIQ_BINARY, "convert", "--quiet"};
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 126 ? -1 : status;
}

TEST(ThreadLimitEndToEnd, ScriptsAreWrittenWithoutTheWriterThread) {
  std::string board = "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*X0Y0D02*\n";
  for (int i = 1; i < 50000; ++i) board += "X" + std::to_string(i) + "Y0D01*\n";
  board += "M02*\n";
  TempDir dir;
  dir.Write("BIG.GBX", board);
  chmod(dir.path().c_str(), 0777);
  const BinaryRun usual = RunBinary(
      dir.path(), "", {"convert", "--output", "USUAL.SCR", "--labels", "U.TX", "BIG.GBX"});
  ASSERT_EQ(usual.exit_status, 0) << usual.output;
  const int status =
      ConvertWithoutThreads(dir.path(), {"--output", "ALONE.SCR", "--labels", "A.TX", "BIG.GBX"});
  if (status == -1) GTEST_SKIP() << "cannot run as a user under a process limit here";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string usual_script = dir.Read("USUAL.SCR");
  ASSERT_GT(usual_script.size(), 1000000U);  // several buffers
  std::string alone = dir.Read("ALONE.SCR");
  // The last line names the script.
  const std::size_t named = alone.rfind("ALONE.SCR");
  ASSERT_NE(named, std::string::npos);
  alone.replace(named, 9, "USUAL.SCR");
  EXPECT_TRUE(alone == usual_script);
}

}  // namespace
}  // namespace vortaniq::testing
