#include "gerber/split_lines.h"

#include <string>
#include <string_view>

#include "platform/channels.h"
#include "text/file_reading.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

constexpr std::string_view kSplitterFile = "~spltmp.tmp";
constexpr std::size_t kGCodeLength = 2;  // the characters that belong to a "G"

// One field with a line end after every "*", and after every "G" with its two characters
// (which are not looked at: "G4*" stays one line).
void AppendSplitField(std::string_view field, std::string& out) {
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    out.push_back(c);
    if (c == '*') {
      out.append("\r\n");
    } else if (c == 'G') {
      const std::string_view code = field.substr(i + 1, kGCodeLength);
      out.append(code);
      out.append("\r\n");
      i += code.size();
    }
  }
}

void CopySplit(InputChannel& gerber, OutputChannel& splitter) {
  std::string text;
  while (!gerber.AtEnd()) {
    text.clear();
    AppendSplitField(ReadField(gerber), text);
    splitter.Write(text);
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
