#include "gerber/split_lines.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/channels.h"
#include "text/file_reading.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

constexpr std::string_view kSplitterFile = "~spltmp.tmp";
constexpr std::size_t kGCodeLength = 2;  // the characters that belong to a "G"

// Writes the fields with a line end after every "*", and after every "G" with its two
// characters (which are not looked at: "G4*" stays one line). The characters of a G are those of
// its own field: a field that ends before them ends the G's line. The fields come piece by
// piece, so a G's characters may be in the next piece.
class SplitWriter final : public FieldPieces {
 public:
  explicit SplitWriter(OutputChannel& splitter) : splitter_(splitter) {}

  void Piece(std::string_view piece) override {
    std::size_t i = 0;
    while (i < piece.size()) {
      if (code_left_ > 0) {
        const std::size_t code = std::min(code_left_, piece.size() - i);
        splitter_.Write(piece.substr(i, code));
        i += code;
        code_left_ -= code;
        if (code_left_ == 0) splitter_.Write("\r\n");
        continue;
      }
      std::size_t mark = i;
      while (mark < piece.size() && piece[mark] != '*' && piece[mark] != 'G') ++mark;
      if (mark == piece.size()) {
        splitter_.Write(piece.substr(i));
        return;
      }
      splitter_.Write(piece.substr(i, mark + 1 - i));
      i = mark + 1;
      if (piece[mark] == '*') {
        splitter_.Write("\r\n");
      } else {
        code_left_ = kGCodeLength;
      }
    }
  }

  void EndField() {
    if (code_left_ > 0) splitter_.Write("\r\n");
    code_left_ = 0;
  }

 private:
  OutputChannel& splitter_;
  std::size_t code_left_ = 0;  // characters of a G still to come
};

void CopySplit(InputChannel& gerber, OutputChannel& splitter) {
  SplitWriter writer(splitter);
  while (!gerber.AtEnd()) {
    WalkField(gerber, writer);
    writer.EndField();
  }
}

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
  CopySplit(channels.Input(kInputChannel), channels.Output(kSplitterChannel));
  channels.Close(kInputChannel);
  channels.Close(kOutputChannel);
  guard.Disarm();
  channels.Close(kSplitterChannel);
  ShowCopy(state, platform.console);
  // The file system replaces the Gerber file so that it holds either its old or its new content.
  platform.files.CopyFile(kSplitterFile, state.GerberFile);
}

}  // namespace vortaniq
