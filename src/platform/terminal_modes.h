#pragma once

#include <signal.h>
#include <termios.h>

namespace vortaniq {

// The modes of the terminal on standard input for the two kinds of read. Outside a read the
// terminal keeps the modes the user had; a signal that ends the process (hang-up, termination,
// quit, interrupt, a broken pipe) puts them back first, so no way out leaves the terminal raw, and
// a stop puts them back until the program goes on. Only one object of this kind may exist at a
// time.
class TerminalModes {
 public:
  explicit TerminalModes(int fd);
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  // Single keys: no echo, no line editing, Ctrl-C arrives as a byte, Enter as CR.
  void EnterKeyMode();
  // Answer lines: edited and echoed by the terminal; Ctrl-C raises SIGINT.
  void EnterLineMode();
  // The user's modes again.
  void Restore();
  // The byte the user's terminal sends as the interrupt (Ctrl-C).
  [[nodiscard]] unsigned char interrupt_byte() const;
  // Whether a signal that ends the process also resets the colours (once colours were sent).
  static void ResetAttributesOnSignal(bool reset);

 private:
  void Apply(const termios& modes);

  int fd_;
  termios user_modes_{};
};

// Puts a mode in force for the life of a read.
class TerminalModeScope {
 public:
  enum class Mode { kKey, kLine };
  TerminalModeScope(TerminalModes& modes, Mode mode);
  ~TerminalModeScope() { modes_.Restore(); }
  TerminalModeScope(const TerminalModeScope&) = delete;
  TerminalModeScope& operator=(const TerminalModeScope&) = delete;

 private:
  TerminalModes& modes_;
};

// While it lives, SIGINT (Ctrl-C at an answer line) is caught instead of ending the process.
class InterruptCatcher {
 public:
  InterruptCatcher();
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

  // Waits until `fd` has input. False when Ctrl-C came first.
  bool WaitForInput(int fd);

 private:
  struct sigaction previous_action_ {};
  sigset_t previous_mask_{};
};

}  // namespace vortaniq
