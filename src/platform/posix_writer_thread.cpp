#include <signal.h>

#include <utility>

#include "platform/writer_thread.h"

namespace vortaniq {

namespace {

// A thread started while this object lives inherits a mask that blocks the signals from
// outside. Those that a write itself raises (a pipe without a reader, a file beyond the size
// limit) and those of a fault stay open, so that they end the program as they would on the main
// thread.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t outside;
    sigfillset(&outside);
    for (const int raised_here : {SIGPIPE, SIGXFSZ, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
      sigdelset(&outside, raised_here);
    }
    pthread_sigmask(SIG_SETMASK, &outside, &previous_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace

std::thread StartWriterThread(std::function<void()> run) {
  const SignalsBlocked blocked;
  return std::thread(std::move(run));
}

}  // namespace vortaniq
