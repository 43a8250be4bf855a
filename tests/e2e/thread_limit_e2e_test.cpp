// A machine that gives the program no second thread (a user at the limit of their processes):
// the scripts are written on the program's own thread, the same as with the writer thread.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

constexpr uid_t kNobody = 65534;

// How the child says that the run could not be set up; the test is then skipped with the reason.
constexpr int kNoUserChange = 120;
constexpr int kNoLimit = 121;
constexpr int kDirectoryOutOfReach = 122;
constexpr int kBinaryOutOfReach = 123;

// Runs `binary convert` in `directory` as a user who may start no further thread: root gives up
// its rights first (the limit does not bind it). Returns the wait status, or the reason why the
// run could not be made.
struct LimitedRun {
  int status = 0;
  std::string not_run;  // why not, when not
};
LimitedRun ConvertWithoutThreads(const std::filesystem::path& binary,
                                 const std::filesystem::path& directory,
                                 const std::vector<std::string>& arguments) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(kNoUserChange);
    // LeakSanitizer's check at the exit needs a thread of its own, which the limit refuses.
    const char* const sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string options =
        std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    const rlimit one{1, 1};
    if (setrlimit(RLIMIT_NPROC, &one) != 0) _exit(kNoLimit);
    if (chdir(directory.c_str()) != 0) _exit(kDirectoryOutOfReach);
    std::vector<std::string> copies = {binary.string(), "convert", "--quiet"};
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(kBinaryOutOfReach);
  }
  LimitedRun run;
  waitpid(pid, &run.status, 0);
  const int code = WIFEXITED(run.status) ? WEXITSTATUS(run.status) : 0;
  if (code == kNoUserChange) run.not_run = "cannot change to an unprivileged user";
  if (code == kNoLimit) run.not_run = "cannot set a process limit";
  if (code == kDirectoryOutOfReach) {
    run.not_run = "the unprivileged user cannot enter " + directory.string();
  }
  if (code == kBinaryOutOfReach)
    run.not_run = "the unprivileged user cannot run " + binary.string();
  return run;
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
  // The unprivileged user may not reach the build (a checkout in a home of mode 0700): the
  // program runs as a copy in the test's own directory.
  const std::filesystem::path binary = dir.path() / "vortaniq";
  std::filesystem::copy_file(VORTANIQ_BINARY, binary);
  chmod(binary.c_str(), 0755);
  const LimitedRun run = ConvertWithoutThreads(
      binary, dir.path(), {"--output", "ALONE.SCR", "--labels", "A.TX", "BIG.GBX"});
  if (!run.not_run.empty()) GTEST_SKIP() << run.not_run;
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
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
