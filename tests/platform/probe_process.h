#pragma once

#include <sys/types.h>
#include <termios.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortaniq::testing {

// Environment changes for the probe: a value sets a variable, nullopt removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// The terminal probe running on a fresh pseudo-terminal (80 columns, 24 rows) that is its
// controlling terminal, as a user's shell would start it. As a job, it runs in a process group of
// its own under a small shell of the terminal's session, as a shell with job control runs it:
// only then can a stop (SIGTSTP) stop it.
class PtyProbe {
 public:
  PtyProbe(const std::vector<std::string>& arguments, const EnvironmentChanges& environment,
           bool as_job = false);
  ~PtyProbe();
  PtyProbe(const PtyProbe&) = delete;
  PtyProbe& operator=(const PtyProbe&) = delete;

  // Waits until the output holds `count` times `text`; false after some seconds without it.
  bool WaitFor(std::string_view text, int count = 1);
  // Sends bytes as if typed.
  void Type(std::string_view bytes);
  void Signal(int signal_number);
  // Waits until the probe has stopped (SIGTSTP); false when it ended or some seconds passed.
  bool WaitUntilStopped();
  // Waits for the probe to end and takes the rest of its output; returns the wait status.
  int Finish();

  [[nodiscard]] const std::string& output() const { return output_; }
  // The terminal's modes as the probe met them, and as they are now.
  [[nodiscard]] const termios& modes_before() const { return modes_before_; }
  [[nodiscard]] termios CurrentModes() const;

 private:
  bool ReadSome(int timeout_milliseconds);

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;    // the process waited for: the probe, or the shell of its job
  pid_t probe_ = -1;  // the probe, which signals go to
  termios modes_before_{};
  std::string output_;
};

struct PipeRun {
  std::string output;
  int status = 0;  // wait status
};

// Runs the probe with standard input and output on pipes; `input` is all it can read.
PipeRun RunProbeThroughPipes(const std::vector<std::string>& arguments, std::string_view input,
                             const EnvironmentChanges& environment);

// True when two sets of terminal modes agree in every flag and control character.
bool SameModes(const termios& a, const termios& b);

}  // namespace vortaniq::testing
