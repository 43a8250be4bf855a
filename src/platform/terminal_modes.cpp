#include "platform/terminal_modes.h"

#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

namespace vortaniq {
namespace {

// SIGPIPE too: output into a pipe whose reader has gone ends the program while it may wait for
// a key.
constexpr int kExitSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};
constexpr char kResetAttributes[] = "\x1b[0m";

// The state the signal handler needs; it cannot reach an object.
volatile sig_atomic_t g_armed = 0;
volatile sig_atomic_t g_reset_attributes = 0;
volatile sig_atomic_t g_interrupted = 0;
int g_fd = -1;
termios g_user_modes{};
termios g_modes_in_force{};  // what a stopped program puts back when it goes on
struct sigaction g_previous_actions[std::size(kExitSignals)];
struct sigaction g_previous_stop_action {};

void RestoreAndReraise(int signal_number) {
  if (g_armed != 0) {
    tcsetattr(g_fd, TCSANOW, &g_user_modes);
    if (g_reset_attributes != 0) {
      [[maybe_unused]] const auto written =
          write(STDOUT_FILENO, kResetAttributes, sizeof kResetAttributes - 1);
    }
  }
  signal(signal_number, SIG_DFL);
  raise(signal_number);  // delivered when the handler returns
}

// A stop (Ctrl-Z at an answer, SIGTSTP from elsewhere) gives the shell the user's modes while
// the program is stopped; when it goes on, the modes of its read are put back.
void StopWithUserModes(int signal_number) {
  const int saved_errno = errno;
  tcsetattr(g_fd, TCSANOW, &g_user_modes);
  struct sigaction ours {};
  sigaction(signal_number, nullptr, &ours);
  signal(signal_number, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal_number);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &stop, &before);
  raise(signal_number);  // stopped here until continued
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(signal_number, &ours, nullptr);
  tcsetattr(g_fd, TCSANOW, &g_modes_in_force);
  errno = saved_errno;
}

void NoteInterrupt(int /*signal_number*/) { g_interrupted = 1; }

void SetModes(int fd, const termios& modes) {
  while (tcsetattr(fd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}

}  // namespace

TerminalModes::TerminalModes(int fd) : fd_(fd) {
  tcgetattr(fd_, &user_modes_);
  g_fd = fd_;
  g_user_modes = user_modes_;
  g_modes_in_force = user_modes_;
  g_armed = 1;
  for (std::size_t i = 0; i < std::size(kExitSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = RestoreAndReraise;
    sigemptyset(&action.sa_mask);
    sigaction(kExitSignals[i], nullptr, &g_previous_actions[i]);
    // A signal the user's shell ignores (nohup) stays ignored.
    if (g_previous_actions[i].sa_handler != SIG_IGN) {
      sigaction(kExitSignals[i], &action, nullptr);
    }
  }
  struct sigaction stop {};
  stop.sa_handler = StopWithUserModes;
  stop.sa_flags = SA_RESTART;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, nullptr, &g_previous_stop_action);
  if (g_previous_stop_action.sa_handler != SIG_IGN) sigaction(SIGTSTP, &stop, nullptr);
}

TerminalModes::~TerminalModes() {
  Restore();
  for (std::size_t i = 0; i < std::size(kExitSignals); ++i) {
    sigaction(kExitSignals[i], &g_previous_actions[i], nullptr);
  }
  sigaction(SIGTSTP, &g_previous_stop_action, nullptr);
  g_armed = 0;
}

void TerminalModes::Apply(const termios& modes) {
  // Blocked while the two change, so that a stop between them puts back the modes applied.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &stop, &before);
  g_modes_in_force = modes;
  SetModes(fd_, modes);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void TerminalModes::EnterKeyMode() {
  termios modes = user_modes_;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  Apply(modes);
}

void TerminalModes::EnterLineMode() {
  termios modes = user_modes_;
  modes.c_lflag |= static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  modes.c_iflag |= static_cast<tcflag_t>(ICRNL);
  Apply(modes);
}

void TerminalModes::Restore() { Apply(user_modes_); }

unsigned char TerminalModes::interrupt_byte() const {
  const cc_t byte = user_modes_.c_cc[VINTR];
  return byte == _POSIX_VDISABLE ? 3 : static_cast<unsigned char>(byte);
}

void TerminalModes::ResetAttributesOnSignal(bool reset) { g_reset_attributes = reset ? 1 : 0; }

TerminalModeScope::TerminalModeScope(TerminalModes& modes, Mode mode) : modes_(modes) {
  if (mode == Mode::kKey) {
    modes_.EnterKeyMode();
  } else {
    modes_.EnterLineMode();
  }
}

InterruptCatcher::InterruptCatcher() {
  g_interrupted = 0;
  struct sigaction action {};
  action.sa_handler = NoteInterrupt;  // no SA_RESTART: the wait is to end
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous_action_);
  // Blocked except inside the wait, so a Ctrl-C cannot slip in between the test and the wait.
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_BLOCK, &interrupt, &previous_mask_);
}

InterruptCatcher::~InterruptCatcher() {
  // Unblocked first: a second Ctrl-C still pending is caught here and not taken as the end.
  sigprocmask(SIG_SETMASK, &previous_mask_, nullptr);
  sigaction(SIGINT, &previous_action_, nullptr);
}

bool InterruptCatcher::WaitForInput(int fd) {
  sigset_t open_mask = previous_mask_;
  sigdelset(&open_mask, SIGINT);
  for (;;) {
    if (g_interrupted != 0) return false;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    const int ready = pselect(fd + 1, &readable, nullptr, nullptr, nullptr, &open_mask);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;  // the read itself will report the failure
  }
}

}  // namespace vortaniq
