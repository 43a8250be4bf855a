#include "platform/background_writer.h"

#include <signal.h>

#include <utility>

namespace vortaniq {

namespace {

// Signals from outside stay with the program's main thread, whose waits for the keyboard they
// interrupt: a thread started while this object lives inherits a mask that blocks them. Those
// that a write itself raises (a pipe without a reader, a file beyond the size limit) and those of
// a fault stay open, so that they end the program as they would on the main thread.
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

BackgroundWriter::BackgroundWriter(FileHandle& file, TextBuffer spare)
    : file_(file), writing_(std::move(spare)) {
  const SignalsBlocked blocked;
  thread_ = std::thread([this] { Run(); });
}

BackgroundWriter::~BackgroundWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    if (!busy_) return;
    lock.unlock();
    std::exception_ptr failure;
    try {
      file_.Write(writing_.text().data(), writing_.size());
    } catch (...) {
      failure = std::current_exception();
    }
    writing_.Clear();
    lock.lock();
    failure_ = failure;
    busy_ = false;
    changed_.notify_all();
  }
}

void BackgroundWriter::AwaitWritten(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !busy_; });
  if (failure_ != nullptr) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BackgroundWriter::Write(TextBuffer& buffer) {
  std::unique_lock lock(mutex_);
  try {
    AwaitWritten(lock);
  } catch (...) {
    buffer.Clear();
    throw;
  }
  std::swap(writing_, buffer);
  busy_ = true;
  lock.unlock();
  changed_.notify_all();
}

void BackgroundWriter::Finish() {
  std::unique_lock lock(mutex_);
  AwaitWritten(lock);
}

}  // namespace vortaniq
