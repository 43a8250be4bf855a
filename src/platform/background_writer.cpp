#include "platform/background_writer.h"

#include <utility>

#include "platform/writer_thread.h"

namespace vortaniq {

BackgroundWriter::BackgroundWriter(FileHandle& file, TextBuffer spare)
    : file_(file), writing_(std::move(spare)) {
  thread_ = StartWriterThread([this] { Run(); });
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
