#include "platform/terminal_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/input_lines.h"
#include "platform/pc_screen.h"
#include "platform/program_end.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_modes.h"

namespace vortaniq {
namespace {

constexpr std::size_t kFlushThreshold = std::size_t{1} << 16;
// How long the rest of an escape sequence may take to arrive before ESC counts as a key alone.
constexpr int kEscapeWaitMilliseconds = 100;
constexpr long kBriefPauseNanoseconds = 500'000'000L;

constexpr int kTimedOut = -1;
constexpr int kEnded = -2;
constexpr int kEscape = 27;
constexpr int kDelete = 127;

// ANSI colour numbers of the palette entries 0..7, which are in the PC's order.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string ColourSequence(int foreground, int background) {
  std::string sequence = "\x1b[0;";
  if ((foreground & 16) != 0) sequence += "5;";
  const int base = (foreground & 8) != 0 ? 90 : 30;
  sequence += std::to_string(base + kAnsiColour[foreground & 7]);
  sequence += ';';
  sequence += std::to_string(40 + kAnsiColour[background & 7]);
  sequence += 'm';
  return sequence;
}

int TerminalHeight() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
  return PcScreen::kDefaultHeight;
}

// Characters, not bytes, of text that the terminal echoed.
int EchoedCharacters(std::string_view text, bool utf8) {
  if (!utf8) return static_cast<int>(text.size());
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

class TerminalConsole final : public Console {
 public:
  TerminalConsole()
      : input_is_terminal_(isatty(STDIN_FILENO) == 1),
        output_is_terminal_(isatty(STDOUT_FILENO) == 1),
        utf8_(LocaleIsUtf8()),
        screen_(output_is_terminal_ ? TerminalHeight() : PcScreen::kDefaultHeight,
                output_is_terminal_ && !NoColourWanted()) {
    if (input_is_terminal_) modes_.emplace(STDIN_FILENO);
  }

  ~TerminalConsole() override {
    if (screen_.colour_sent()) out_ += "\x1b[0m";
    Flush();
    TerminalModes::ResetAttributesOnSignal(false);
  }

  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Write(std::string_view text) override {
    if (text.empty()) return;
    SendColour();
    screen_.Write(
        text,
        [this](std::string_view part) { AppendCp437Text(out_, part, utf8_, output_is_terminal_); },
        [this] { NewRow(); });
  }

  void LineEnd() override {
    SendColour();
    NewRow();
  }

  [[nodiscard]] int Column() const override { return screen_.column(); }

  void SetColour(int foreground, int background) override {
    screen_.SetColour(foreground, background);
  }

  void SetForeground(int foreground) override { screen_.SetForeground(foreground); }

  void Clear() override {
    if (output_is_terminal_) {
      SendColour();  // the screen is cleared to the current background
      out_ += "\x1b[H\x1b[2J";
      screen_.set_height(TerminalHeight());
    } else if (screen_.column() != 0) {
      NewRow();
    }
    screen_.Home();
  }

  [[nodiscard]] int Row() const override { return screen_.row(); }

  void MoveCursor(int row, int column) override {
    const ScreenPlace place = screen_.Clamped(row, column);
    if (output_is_terminal_) {
      // Moved relative to where the cursor is, so a screen that began anywhere but the top (no
      // clear yet) still gets the row meant.
      const int from = screen_.row();
      out_ += '\r';
      if (place.row < from) out_ += "\x1b[" + std::to_string(from - place.row) + 'A';
      if (place.row > from) out_ += "\x1b[" + std::to_string(place.row - from) + 'B';
      if (place.column > 1) out_ += "\x1b[" + std::to_string(place.column - 1) + 'C';
    } else {
      // A log cannot go back: the text meant to overwrite starts on a line of its own.
      if (screen_.column() != 0) NewRow();
      out_.append(static_cast<std::size_t>(place.column - 1), ' ');
    }
    screen_.MoveTo(place);
  }

  std::string ReadAnswerLine() override {
    // The terminal echoes the answer in the colours in force, not in those of the prompt.
    SendColour();
    std::string line = input_is_terminal_ ? ReadTerminalLine() : ReadPipedLine();
    if (Redirected()) {
      // Nobody's terminal echoed the answer into this output: it is written so that the output
      // reads like the session.
      Write(line);
      LineEnd();
    } else {
      screen_.AnswerEchoed(EchoedCharacters(line, utf8_));
    }
    return line;
  }

  std::string ReadKey() override {
    if (!input_is_terminal_) {
      Flush();
      std::string line;
      if (!input_lines_.Next(line, ReadInput)) throw BreakKey{};
      return InputLines::KeyOf(line);
    }
    const TerminalModeScope scope(*modes_, TerminalModeScope::Mode::kKey);
    Flush();  // after the mode change: once the prompt shows, keys are read raw
    const int byte = ReadTerminalByte(-1);
    if (byte == kEnded || byte == modes_->interrupt_byte()) throw BreakKey{};
    if (byte == kEscape) return ReadEscapeKey();
    // Enter pressed before the read began went through the terminal's line mode, which made it LF.
    if (byte == '\n') return "\r";
    if (byte == kDelete) return "\b";  // the PC's backspace key
    if (utf8_ && byte >= 0xC0) return ReadUtf8Key(byte);
    return std::string(1, static_cast<char>(byte));
  }

  [[nodiscard]] bool Redirected() const override {
    return !input_is_terminal_ || !output_is_terminal_;
  }

  void DiscardTypeAhead() override {
    if (input_is_terminal_) tcflush(STDIN_FILENO, TCIFLUSH);
  }

  void PauseBriefly() override {
    // Keys typed during the pause are about to be discarded: they must not show either.
    std::optional<TerminalModeScope> silent;
    if (input_is_terminal_) silent.emplace(*modes_, TerminalModeScope::Mode::kKey);
    Flush();
    timespec pause{0, kBriefPauseNanoseconds};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
  }

  void Flush() override {
    std::string_view rest = out_;
    while (!rest.empty()) {
      const ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
      if (written > 0) {
        rest.remove_prefix(static_cast<std::size_t>(written));
      } else if (written < 0 && errno == EAGAIN) {
        pollfd output{STDOUT_FILENO, POLLOUT, 0};
        poll(&output, 1, -1);
      } else if (written < 0 && errno != EINTR) {
        break;  // the output has gone; nothing to tell the user with
      }
    }
    out_.clear();
  }

 private:
  void SendColour() {
    if (!screen_.ColourChanged()) return;
    const ScreenColour colour = screen_.MarkColourSent();
    out_ += ColourSequence(colour.foreground, colour.background);
    TerminalModes::ResetAttributesOnSignal(modes_.has_value());
  }

  void NewRow() {
    out_ += '\n';  // a terminal's output processing adds the CR
    screen_.NewRow();
    if (out_.size() >= kFlushThreshold) Flush();
  }

  bool InputReady(int timeout_milliseconds) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready;
    while ((ready = poll(&input, 1, timeout_milliseconds)) < 0 && errno == EINTR) {
    }
    return ready > 0;
  }

  // One byte from the terminal, kTimedOut when none came in time, kEnded at the end of input.
  int ReadTerminalByte(int timeout_milliseconds) {
    if (timeout_milliseconds >= 0 && !InputReady(timeout_milliseconds)) return kTimedOut;
    unsigned char byte = 0;
    for (;;) {
      const ssize_t got = read(STDIN_FILENO, &byte, 1);
      if (got == 1) return byte;
      if (got == 0 || errno != EINTR) return kEnded;
    }
  }

  // A function or cursor key: its whole sequence is taken, and it comes back as NUL + scan code.
  std::string ReadEscapeKey() {
    std::string sequence;
    while (!EscapeSequenceComplete(sequence)) {
      const int byte = ReadTerminalByte(kEscapeWaitMilliseconds);
      if (byte < 0) break;
      sequence += static_cast<char>(byte);
    }
    if (sequence.empty()) return std::string(1, static_cast<char>(kEscape));  // the Esc key
    return std::string{'\0', static_cast<char>(ExtendedKeyCode(sequence))};
  }

  // A key that sent a UTF-8 character: taken whole, returned as its code page 437 byte.
  std::string ReadUtf8Key(int lead) {
    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t code_point = static_cast<char32_t>(lead & (0x3F >> following));
    for (int i = 0; i < following; ++i) {
      const int byte = ReadTerminalByte(kEscapeWaitMilliseconds);
      if (byte < 0 || (byte & 0xC0) != 0x80) return "?";
      code_point = (code_point << 6) | static_cast<char32_t>(byte & 0x3F);
    }
    const std::optional<unsigned char> byte = Cp437Byte(code_point);
    return std::string(1, byte.has_value() ? static_cast<char>(*byte) : '?');
  }

  std::string ReadTerminalLine() {
    const TerminalModeScope scope(*modes_, TerminalModeScope::Mode::kLine);
    InterruptCatcher catcher;
    Flush();
    std::string line;
    for (;;) {
      if (!catcher.WaitForInput(STDIN_FILENO)) throw BreakKey{};
      char buffer[512];
      const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        if (line.empty()) throw BreakKey{};
        break;
      }
      line.append(buffer, static_cast<std::size_t>(got));
      if (line.back() == '\n') {
        line.pop_back();
        break;
      }
    }
    DropTrailingCarriageReturn(line);
    return line;
  }

  std::string ReadPipedLine() {
    Flush();
    std::string line;
    if (!input_lines_.Next(line, ReadInput)) throw BreakKey{};
    return line;
  }

  // One read of input that is not a terminal; an interrupted read is made again.
  static ssize_t ReadInput(char* buffer, std::size_t size) {
    for (;;) {
      const ssize_t got = read(STDIN_FILENO, buffer, size);
      if (got >= 0 || errno != EINTR) return got;
    }
  }

  std::optional<TerminalModes> modes_;
  const bool input_is_terminal_;
  const bool output_is_terminal_;
  const bool utf8_;
  PcScreen screen_;
  std::string out_;
  InputLines input_lines_;
};

}  // namespace

std::unique_ptr<Console> MakeTerminalConsole() { return std::make_unique<TerminalConsole>(); }

}  // namespace vortaniq
