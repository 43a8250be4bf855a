#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ascii.h"
#include "platform/background_writer.h"
#include "platform/file_system.h"
#include "platform/text_destination.h"

namespace vortaniq {

// The channel numbers every part of the program shares.
inline constexpr int kInputChannel = 1;     // the aperture file, then the Gerber file
inline constexpr int kOutputChannel = 2;    // the script, then TX.SCR
inline constexpr int kSplitterChannel = 7;  // the line splitter's temporary file

// A file open for reading: a buffered byte stream with one character of look-ahead. Byte 26
// (Ctrl-Z) ends the file: it and everything behind it are never read.
class InputChannel {
 public:
  static constexpr int kEnd = -1;

  explicit InputChannel(std::unique_ptr<FileHandle> file);
  // The next byte (0..255) without taking it, or kEnd.
  int Peek() {
    if (next_ < filled_) {
      const int c = static_cast<unsigned char>(buffer_[next_]);
      return c == kCtrlZ ? MarkEnd() : c;
    }
    return Refill();
  }
  // Takes the next byte (0..255), or returns kEnd.
  int Get() {
    const int c = Peek();
    if (c != kEnd) ++next_;
    return c;
  }
  bool AtEnd() { return Peek() == kEnd; }
  // The bytes buffered from the look-ahead on, for readers that scan many at once; valid until
  // the next Peek(), Get() or Skip(). It may be empty (Peek() refills) and may hold a Ctrl-Z,
  // where such a reader stops so that Peek() meets it and ends the file.
  [[nodiscard]] std::string_view Buffered() const {
    return {buffer_.get() + next_, filled_ - next_};
  }
  // Takes the first n bytes of Buffered().
  void Skip(std::size_t n) { next_ += n; }
  void Close();
  [[nodiscard]] const FileHandle& file() const { return *file_; }

 private:
  int Refill();
  int MarkEnd();

  std::unique_ptr<FileHandle> file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t filled_ = 0;
  std::size_t next_ = 0;
  bool ended_ = false;
};

// A file open for writing, buffered, with its current column. Line ends are CR LF. Once a file
// outgrows one buffer, full buffers are written on a thread of their own while the next fills; a
// failed write is then raised by the flush or close after it.
class OutputChannel final : public TextDestination {
 public:
  explicit OutputChannel(std::unique_ptr<FileHandle> file);
  void Write(std::string_view text) override;
  void LineEnd() override;
  // Counted when asked (rarely), not on every write: scripts are written a few bytes at a time.
  [[nodiscard]] int Column() const override;
  [[nodiscard]] int LineWidth() const override { return 0; }
  void Gathered() override;
  // Writes what is buffered and closes the file; raises when that fails.
  void Close();
  [[nodiscard]] const FileHandle& file() const { return *file_; }
  // Every byte written so far, buffered ones included.
  [[nodiscard]] std::uint64_t BytesWritten() const { return flushed_bytes_ + buffer_.size(); }

 private:
  void Flush();
  void WriteHere();

  std::unique_ptr<FileHandle> file_;
  TextBuffer buffer_;
  std::unique_ptr<BackgroundWriter> writer_;  // from the first flush on; goes before the file
  bool without_thread_ = false;               // the system gave the writer no thread
  std::uint64_t flushed_bytes_ = 0;
  // The column at the start of the buffer, carried over from the bytes already flushed.
  int flushed_column_ = 0;
};

// The numbered channels shared by the whole program: 1 input (aperture file, then Gerber file),
// 2 output (script, then TX.SCR), 7 the line splitter's temporary file.
class Channels {
 public:
  explicit Channels(FileSystem& files);
  ~Channels();
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  // Raises 55 when the channel is open already, or (for output) when another channel holds the
  // file; file errors as the file system reports them. Raises 52 for a channel number other than
  // 1, 2 and 7.
  void OpenInput(int number, std::string_view name);
  void OpenOutput(int number, std::string_view name);
  // Closing a channel that is not open does nothing. Raises when buffered output cannot be
  // written; the channel is closed all the same.
  void Close(int number);
  // Closes every channel, ignoring failures (used on the way out).
  void CloseAllQuietly() noexcept;

  [[nodiscard]] bool IsOpen(int number) const;
  // Raise 52 when the channel is not open, 54 when it is open the other way. Writers look their
  // channel up for every block, so the lookup is inline.
  InputChannel& Input(int number) {
    Slot& slot = SlotOf(number);
    if (slot.input == nullptr) RaiseNotOpenThatWay(slot);
    return *slot.input;
  }
  OutputChannel& Output(int number) {
    Slot& slot = SlotOf(number);
    if (slot.output == nullptr) RaiseNotOpenThatWay(slot);
    return *slot.output;
  }

 private:
  struct Slot {
    std::unique_ptr<InputChannel> input;
    std::unique_ptr<OutputChannel> output;
  };
  // Channel numbers 1, 2 and 7 have slots 0, 1 and 2; every other number has none.
  static constexpr int SlotIndexOf(int number) {
    switch (number) {
      case kInputChannel:
        return 0;
      case kOutputChannel:
        return 1;
      case kSplitterChannel:
        return 2;
      default:
        return -1;
    }
  }
  Slot& SlotOf(int number) {
    const int index = SlotIndexOf(number);
    if (index < 0) RaiseNoSuchChannel();
    return slots_[static_cast<std::size_t>(index)];
  }
  [[noreturn]] static void RaiseNoSuchChannel();
  [[noreturn]] static void RaiseNotOpenThatWay(const Slot& slot);
  [[nodiscard]] const Slot* FindSlot(int number) const;

  FileSystem& files_;
  std::array<Slot, 3> slots_;
};

}  // namespace vortaniq
