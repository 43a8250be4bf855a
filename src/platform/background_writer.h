#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/file_system.h"
#include "platform/text_buffer.h"

namespace vortaniq {

// Writes an output channel's full buffers to its file on a thread of its own, one buffer at a
// time, so that the program fills the next buffer while the system copies the last one into the
// file. A write that fails is reported by the next call, which then drops the bytes it was given
// too: they would land behind a part of the file nobody knows.
class BackgroundWriter {
 public:
  // `spare` is the buffer handed back for the first one taken: empty, of the same capacity.
  BackgroundWriter(FileHandle& file, TextBuffer spare);
  // Waits for the write under way; a failure nobody asked for is lost with the writer.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Takes the bytes of `buffer` once the write before is done, and gives an empty buffer back in
  // its place. Raises the failure of the write before instead, with `buffer` emptied.
  void Write(TextBuffer& buffer);
  // Waits until every byte taken is written; raises the failure of the last write.
  void Finish();

 private:
  void Run();
  // With the lock held: waits for the write under way, then raises its failure, if any.
  void AwaitWritten(std::unique_lock<std::mutex>& lock);

  FileHandle& file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  TextBuffer writing_;
  bool busy_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace vortaniq
