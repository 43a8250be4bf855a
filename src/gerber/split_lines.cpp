#include "gerber/split_lines.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/channels.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

constexpr std::string_view kSplitterFile = "~spltmp.tmp";

// The copy with a line end after every "*", and after every "G" with its two characters (which
// are not looked at: "G4*" stays one line). The Gerber file is read as a list of fields, as BASIC
// reads one: a field ends at a comma or a CR (with a LF behind it); blanks and tabs before it
// are skipped and blanks at its end dropped; LFs and NULs are dropped, and a CR directly behind
// a LF neither ends a field nor belongs to it; a field that begins with a quote runs to the next
// quote, commas and line ends included. The fields are joined without a separator. The bytes
// go through as they come, so that a file without a line end (or a LF file) of any size needs no
// more memory than a small one.
class SplitCopy {
 public:
  SplitCopy(InputChannel& gerber, OutputChannel& splitter) : gerber_(gerber), splitter_(splitter) {}

  void Run() {
    while (!gerber_.AtEnd()) {
      SkipLeadingBlanks();
      if (gerber_.Peek() == '"') {
        gerber_.Skip(1);
        CopyQuoted();
      } else {
        CopyPlain();
      }
      EndField();
    }
    splitter_.Write(out_);
  }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 16;

  void SkipLeadingBlanks() {
    for (int c = gerber_.Peek(); c == ' ' || c == '\t'; c = gerber_.Peek()) gerber_.Skip(1);
  }

  // A character of the field that is not a blank at its end.
  void Put(char c) {
    if (g_code_left_ > 0) {
      out_.push_back(c);
      if (--g_code_left_ == 0) out_.append("\r\n");
    } else {
      out_.push_back(c);
      if (c == '*') out_.append("\r\n");
      if (c == 'G') g_code_left_ = 2;
    }
    if (out_.size() >= kChunk) {
      splitter_.Write(out_);
      out_.clear();
    }
  }

  void PutPendingBlanks() {
    for (; pending_blanks_ > 0; --pending_blanks_) Put(' ');
  }

  void EndField() {
    pending_blanks_ = 0;  // blanks at a field's end are dropped
    if (g_code_left_ > 0) out_.append("\r\n");
    g_code_left_ = 0;
  }

  void CopyQuoted() {
    for (int c = gerber_.Get(); c != InputChannel::kEnd; c = gerber_.Get()) {
      if (c == '"') {
        while (gerber_.Peek() == ' ') gerber_.Skip(1);
        const int next = gerber_.Peek();
        if (next == ',') {
          gerber_.Skip(1);
        } else if (next == '\r') {
          gerber_.Skip(1);
          if (gerber_.Peek() == '\n') gerber_.Skip(1);
        }
        return;
      }
      if (c != '\0') Put(static_cast<char>(c));
    }
  }

  // The bytes that go through as they stand while no blank waits and no G code is counted: all
  // but those the field rules or the line ends act on (and Ctrl-Z, which the channel must meet).
  static constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    plain.fill(true);
    for (const char stop : std::string_view(",\r\n\0 *G\x1a", 8)) {
      plain[static_cast<unsigned char>(stop)] = false;
    }
    return plain;
  }();

  // Takes the run of such bytes that the channel holds, at once.
  void CopyPlainRun(bool& after_line_feed) {
    const std::string_view bytes = gerber_.Buffered();
    std::size_t run = 0;
    while (run < bytes.size() && kPlainBytes[static_cast<unsigned char>(bytes[run])]) ++run;
    if (run == 0) return;
    after_line_feed = false;
    out_.append(bytes.data(), run);
    gerber_.Skip(run);
    if (out_.size() >= kChunk) {
      splitter_.Write(out_);
      out_.clear();
    }
  }

  void CopyPlain() {
    bool after_line_feed = false;
    for (;;) {
      if (pending_blanks_ == 0 && g_code_left_ == 0) CopyPlainRun(after_line_feed);
      const int c = gerber_.Get();
      if (c == InputChannel::kEnd) return;
      switch (c) {
        case ',':
          return;
        case '\r':
          if (after_line_feed) {
            after_line_feed = false;
            continue;
          }
          if (gerber_.Peek() == '\n') gerber_.Skip(1);
          return;
        case '\n':
          after_line_feed = true;
          continue;
        case '\0':
          continue;
        case ' ':
          after_line_feed = false;
          ++pending_blanks_;
          continue;
        default:
          after_line_feed = false;
          PutPendingBlanks();
          Put(static_cast<char>(c));
      }
    }
  }

  InputChannel& gerber_;
  OutputChannel& splitter_;
  std::string out_;
  std::uint64_t pending_blanks_ = 0;
  int g_code_left_ = 0;  // characters still to follow a "G" before its line end
};

void ShowCopy(const ProgramState& state, Console& console) {
  WriteItems out(console);
  out.EndLine().Text("Copy ");
  console.SetForeground(14);
  out.Text(kSplitterFile);
  console.SetForeground(7);
  out.Text(" zu ");
  console.SetForeground(12);
  out.Text(state.GerberFile);
  console.SetForeground(7);
  out.EndLine();
}

// The temporary file is useless once the copy has failed; leaving its channel open would make
// every later split fail as "File already open".
class SplitterChannelGuard {
 public:
  explicit SplitterChannelGuard(Channels& channels) : channels_(channels) {}
  ~SplitterChannelGuard() {
    if (armed_) {
      try {
        channels_.Close(kSplitterChannel);
      } catch (...) {  // NOLINT(bugprone-empty-catch): the failure that got us here is reported
      }
    }
  }
  SplitterChannelGuard(const SplitterChannelGuard&) = delete;
  SplitterChannelGuard& operator=(const SplitterChannelGuard&) = delete;
  void Disarm() { armed_ = false; }

 private:
  Channels& channels_;
  bool armed_ = true;
};

}  // namespace

void SplitLines(ProgramState& state, Platform& platform) {
  Channels& channels = platform.channels;
  channels.Close(kInputChannel);
  // The Gerber file is opened before the temporary file is created, so that a Gerber file that
  // is itself named "~spltmp.tmp" is refused as already open instead of being emptied.
  channels.OpenInput(kInputChannel, state.GerberFile);
  SplitterChannelGuard guard(channels);
  channels.OpenOutput(kSplitterChannel, kSplitterFile);
  SplitCopy(channels.Input(kInputChannel), channels.Output(kSplitterChannel)).Run();
  channels.Close(kInputChannel);
  channels.Close(kOutputChannel);
  guard.Disarm();
  channels.Close(kSplitterChannel);
  ShowCopy(state, platform.console);
  // The file system replaces the Gerber file so that it holds either its old or its new content.
  platform.files.CopyFile(kSplitterFile, state.GerberFile);
}

}  // namespace vortaniq
