#include "platform/channels.h"

#include <climits>
#include <system_error>
#include <utility>

#include "platform/numbered_error.h"

namespace vortaniq {

namespace {

constexpr std::size_t kInputBufferSize = 64 * 1024;
constexpr std::size_t kOutputBufferSize = 256 * 1024;

}  // namespace

// ---- InputChannel

InputChannel::InputChannel(std::unique_ptr<FileHandle> file)
    : file_(std::move(file)), buffer_(std::make_unique<char[]>(kInputBufferSize)) {}

int InputChannel::Refill() {
  if (ended_) return kEnd;
  filled_ = file_->Read(buffer_.get(), kInputBufferSize);
  next_ = 0;
  if (filled_ == 0) return MarkEnd();
  const int c = static_cast<unsigned char>(buffer_[0]);
  return c == kCtrlZ ? MarkEnd() : c;
}

// Once the end is met the channel stays there: nothing behind a Ctrl-Z is ever read, and no
// further read reaches the file.
int InputChannel::MarkEnd() {
  ended_ = true;
  filled_ = 0;
  next_ = 0;
  return kEnd;
}

void InputChannel::Close() {
  MarkEnd();
  file_->Close();
}

// ---- OutputChannel

namespace {

// Room beyond the flush size, so that the write that crosses it never moves the buffer.
TextBuffer NewBuffer() { return TextBuffer(2 * kOutputBufferSize, kOutputBufferSize); }

// The column after `text`, starting from `column`: it returns to 0 after a CR and grows by one
// for each byte of code 32 or more. It stops at its maximum rather than overflow on a huge line.
int ColumnAfter(int column, std::string_view text) {
  const std::size_t carriage_return = text.rfind('\r');
  if (carriage_return != std::string_view::npos) {
    column = 0;
    text.remove_prefix(carriage_return + 1);
  }
  std::size_t printable = 0;
  for (const char byte : text) printable += static_cast<unsigned char>(byte) >= 32 ? 1 : 0;
  const auto room = static_cast<std::size_t>(INT_MAX - column);
  return printable >= room ? INT_MAX : column + static_cast<int>(printable);
}

}  // namespace

OutputChannel::OutputChannel(std::unique_ptr<FileHandle> file)
    : TextDestination(&buffer_), file_(std::move(file)), buffer_(NewBuffer()) {}

void OutputChannel::Write(std::string_view text) {
  buffer_.Append(text);
  Gathered();
}

void OutputChannel::Gathered() {
  if (buffer_.Full()) Flush();
}

int OutputChannel::Column() const { return ColumnAfter(flushed_column_, buffer_.text()); }

void OutputChannel::LineEnd() { Write("\r\n"); }

// A failed write leaves the file in an unknown state; the buffered bytes are dropped either way,
// so that a later flush cannot write them a second time behind whatever part did reach the file.
void OutputChannel::WriteHere() {
  const std::string_view text = buffer_.text();
  buffer_.Clear();  // the bytes stay where they are for the write
  file_->Write(text.data(), text.size());
}

// The first full buffer starts the writer thread; where the system gives no thread, the buffers
// are written here as they fill.
void OutputChannel::Flush() {
  if (buffer_.empty()) return;
  flushed_column_ = ColumnAfter(flushed_column_, buffer_.text());
  flushed_bytes_ += buffer_.size();
  if (writer_ == nullptr && !without_thread_) {
    try {
      writer_ = std::make_unique<BackgroundWriter>(*file_, NewBuffer());
    } catch (const std::system_error&) {
      without_thread_ = true;
    }
  }
  if (writer_ == nullptr) {
    WriteHere();
    return;
  }
  writer_->Write(buffer_);
}

// A file that never filled a buffer is written at its close, on the program's own thread.
void OutputChannel::Close() {
  try {
    if (writer_ != nullptr) {
      Flush();
      writer_->Finish();
    } else if (!buffer_.empty()) {
      WriteHere();
    }
  } catch (...) {
    try {
      file_->Close();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the write error is the one to report
    }
    throw;
  }
  file_->Close();
}

// ---- Channels

Channels::Channels(FileSystem& files) : files_(files) {}

Channels::~Channels() { CloseAllQuietly(); }

void Channels::RaiseNoSuchChannel() { Raise(kBadFileNumber); }

// The slot of an open channel holds the other kind: the wrong mode; an empty slot: not open.
void Channels::RaiseNotOpenThatWay(const Slot& slot) {
  if (slot.input != nullptr || slot.output != nullptr) Raise(kBadFileMode);
  Raise(kBadFileNumber);
}

const Channels::Slot* Channels::FindSlot(int number) const {
  const int index = SlotIndexOf(number);
  return index < 0 ? nullptr : &slots_[static_cast<std::size_t>(index)];
}

bool Channels::IsOpen(int number) const {
  const Slot* slot = FindSlot(number);
  return slot != nullptr && (slot->input != nullptr || slot->output != nullptr);
}

void Channels::OpenInput(int number, std::string_view name) {
  Slot& slot = SlotOf(number);
  if (IsOpen(number)) Raise(kFileAlreadyOpen);
  slot.input = std::make_unique<InputChannel>(files_.OpenForReading(name));
}

// Opening for writing empties the file, so a file that another channel holds (also under another
// spelling of its name) is refused before anything is touched.
void Channels::OpenOutput(int number, std::string_view name) {
  Slot& slot = SlotOf(number);
  if (IsOpen(number)) Raise(kFileAlreadyOpen);
  if (const std::optional<FileIdentity> identity = files_.Identify(name)) {
    for (const Slot& other : slots_) {
      const bool held =
          (other.input != nullptr && files_.IdentityOf(other.input->file()) == *identity) ||
          (other.output != nullptr && files_.IdentityOf(other.output->file()) == *identity);
      if (held) Raise(kFileAlreadyOpen);
    }
  }
  slot.output = std::make_unique<OutputChannel>(files_.OpenForWriting(name));
}

// The slot is emptied before the file is closed, so the channel counts as closed even when the
// close raises.
void Channels::Close(int number) {
  if (!IsOpen(number)) return;
  Slot& slot = SlotOf(number);
  std::unique_ptr<InputChannel> input = std::move(slot.input);
  std::unique_ptr<OutputChannel> output = std::move(slot.output);
  if (input != nullptr) input->Close();
  if (output != nullptr) output->Close();
}

void Channels::CloseAllQuietly() noexcept {
  for (const int number : {kInputChannel, kOutputChannel, kSplitterChannel}) {
    try {
      Close(number);
    } catch (...) {  // NOLINT(bugprone-empty-catch): on the way out nothing more can be done
    }
  }
}

}  // namespace vortaniq
