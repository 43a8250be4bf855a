#include <windows.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/input_lines.h"
#include "platform/pc_screen.h"
#include "platform/program_end.h"
#include "platform/terminal_console.h"
#include "platform/windows_text.h"

// The console of the process on Windows: through the console API where standard input and
// output are a console, as bytes through pipes and files where they are not (the same
// line-per-answer mode as on every other machine).

namespace vortaniq {
namespace {

constexpr std::size_t kFlushThreshold = std::size_t{1} << 16;
constexpr DWORD kBriefPauseMilliseconds = 500;
constexpr int kCtrlC = 3;
// The PC keyboard's codes of F11 and F12 differ from their scan codes.
constexpr unsigned char kF11 = 133;
constexpr unsigned char kF12 = 134;

// Set while a read waits for the keyboard: the break key (Ctrl-C, Ctrl-Break) then ends the
// read. Outside a read the break key ends the program, with the console as the user had it.
struct BreakState {
  HANDLE event = nullptr;
  std::atomic<bool> reading{false};
  HANDLE input = INVALID_HANDLE_VALUE;
  DWORD user_input_mode = 0;
  HANDLE output = INVALID_HANDLE_VALUE;
  std::atomic<bool> restore_attributes{false};
  WORD user_attributes = 0;
};

BreakState& Break() {
  static BreakState state;
  return state;
}

BOOL WINAPI OnControlEvent(DWORD event) {
  BreakState& state = Break();
  if ((event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) && state.reading.load()) {
    SetEvent(state.event);
    // A line being read ends only with Enter: one is typed for the user, and the read then
    // sees the break.
    INPUT_RECORD enter{};
    enter.EventType = KEY_EVENT;
    enter.Event.KeyEvent.bKeyDown = TRUE;
    enter.Event.KeyEvent.wRepeatCount = 1;
    enter.Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
    enter.Event.KeyEvent.uChar.UnicodeChar = L'\r';
    DWORD written = 0;
    WriteConsoleInputW(state.input, &enter, 1, &written);
    return TRUE;
  }
  // The program ends: the console gets the user's modes and colours back first.
  if (state.input != INVALID_HANDLE_VALUE) SetConsoleMode(state.input, state.user_input_mode);
  if (state.restore_attributes.load()) {
    SetConsoleTextAttribute(state.output, state.user_attributes);
  }
  return FALSE;
}

bool IsConsole(HANDLE handle, DWORD& mode) {
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// The PC's key code of a key that types no character (a cursor or function key), or 0 for a key
// that is only pressed with others (Shift, Ctrl, Alt, the lock keys).
unsigned char ExtendedKeyOf(const KEY_EVENT_RECORD& key) {
  switch (key.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
      return 0;
    case VK_F11:
      return kF11;
    case VK_F12:
      return kF12;
    default:
      return static_cast<unsigned char>(key.wVirtualScanCode);
  }
}

class WindowsConsole final : public Console {
 public:
  WindowsConsole()
      : input_(GetStdHandle(STD_INPUT_HANDLE)),
        output_(GetStdHandle(STD_OUTPUT_HANDLE)),
        input_is_console_(IsConsole(input_, user_input_mode_)),
        output_is_console_(IsConsole(output_, user_output_mode_)),
        screen_(PcScreen::kDefaultHeight, output_is_console_ && !NoColourWanted()) {
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (output_is_console_ && GetConsoleScreenBufferInfo(output_, &screen)) {
      user_attributes_ = screen.wAttributes;
      screen_.set_height(screen.srWindow.Bottom - screen.srWindow.Top + 1);
      buffer_width_ = screen.dwSize.X;
    }
    BreakState& state = Break();
    state.event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    state.output = output_;
    state.user_attributes = user_attributes_;
    if (input_is_console_) {
      state.input = input_;
      state.user_input_mode = user_input_mode_;
    }
    SetConsoleCtrlHandler(OnControlEvent, TRUE);
  }

  ~WindowsConsole() override {
    Flush();
    if (screen_.colour_sent()) SetConsoleTextAttribute(output_, user_attributes_);
    if (input_is_console_) SetConsoleMode(input_, user_input_mode_);
    SetConsoleCtrlHandler(OnControlEvent, FALSE);
    BreakState& state = Break();
    state.input = INVALID_HANDLE_VALUE;
    state.restore_attributes = false;
    CloseHandle(state.event);
    state.event = nullptr;
  }

  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  void Write(std::string_view text) override {
    if (text.empty()) return;
    SendColour();
    screen_.Write(
        text, [this](std::string_view part) { Append(part); },
        [this] {
          // A console of the screen's width has gone to the next row by itself.
          if (output_is_console_ && buffer_width_ <= kWidth) {
            screen_.NewRow();
          } else {
            NewRow();
          }
        });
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
    if (output_is_console_) {
      SendColour();  // the screen is cleared to the current background
      Flush();
      CONSOLE_SCREEN_BUFFER_INFO screen{};
      if (GetConsoleScreenBufferInfo(output_, &screen)) {
        const SMALL_RECT window = screen.srWindow;
        screen_.set_height(window.Bottom - window.Top + 1);
        buffer_width_ = screen.dwSize.X;
        for (SHORT y = window.Top; y <= window.Bottom; ++y) {
          const COORD start{0, y};
          DWORD done = 0;
          FillConsoleOutputCharacterW(output_, L' ', static_cast<DWORD>(screen.dwSize.X), start,
                                      &done);
          FillConsoleOutputAttribute(output_, screen.wAttributes,
                                     static_cast<DWORD>(screen.dwSize.X), start, &done);
        }
        SetConsoleCursorPosition(output_, COORD{0, window.Top});
      }
    } else if (screen_.column() != 0) {
      NewRow();
    }
    screen_.Home();
  }

  [[nodiscard]] int Row() const override { return screen_.row(); }

  void MoveCursor(int row, int column) override {
    const ScreenPlace place = screen_.Clamped(row, column);
    if (output_is_console_) {
      // Moved relative to where the cursor is, so a screen that began anywhere but the top (no
      // clear yet) still gets the row meant.
      Flush();
      CONSOLE_SCREEN_BUFFER_INFO screen{};
      if (GetConsoleScreenBufferInfo(output_, &screen)) {
        const int y = std::clamp(screen.dwCursorPosition.Y + place.row - screen_.row(), 0,
                                 screen.dwSize.Y - 1);
        SetConsoleCursorPosition(
            output_, COORD{static_cast<SHORT>(place.column - 1), static_cast<SHORT>(y)});
      }
    } else {
      // A log cannot go back: the text meant to overwrite starts on a line of its own.
      if (screen_.column() != 0) NewRow();
      out_.append(static_cast<std::size_t>(place.column - 1), ' ');
    }
    screen_.MoveTo(place);
  }

  std::string ReadAnswerLine() override {
    std::string line = input_is_console_ ? ReadConsoleLine() : ReadPipedLine();
    if (Redirected()) {
      // Nobody's console echoed the answer into this output: it is written so that the output
      // reads like the session.
      Write(line);
      LineEnd();
    } else {
      screen_.AnswerEchoed(static_cast<int>(echoed_characters_));
    }
    return line;
  }

  std::string ReadKey() override {
    if (!input_is_console_) {
      Flush();
      std::string line;
      if (!NextPipedLine(line)) throw BreakKey{};
      return InputLines::KeyOf(line);
    }
    const ReadScope reading(input_, 0);  // single keys: no echo, Ctrl-C as a key
    Flush();  // after the mode change: once the prompt shows, keys are read as keys
    for (;;) {
      INPUT_RECORD record{};
      if (!NextInputEvent(record)) throw BreakKey{};
      if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      const wchar_t character = key.uChar.UnicodeChar;
      if (character == kCtrlC) throw BreakKey{};
      if (character != 0) {
        const std::optional<unsigned char> byte = Cp437Byte(static_cast<char32_t>(character));
        return std::string(1, byte.has_value() ? static_cast<char>(*byte) : '?');
      }
      const unsigned char code = ExtendedKeyOf(key);
      if (code != 0) return std::string{'\0', static_cast<char>(code)};
    }
  }

  [[nodiscard]] bool Redirected() const override {
    return !input_is_console_ || !output_is_console_;
  }

  void DiscardTypeAhead() override {
    if (input_is_console_) FlushConsoleInputBuffer(input_);
  }

  // Keys typed during the pause are about to be discarded; the console shows none of them, since
  // it echoes only while a line is read.
  void PauseBriefly() override {
    Flush();
    Sleep(kBriefPauseMilliseconds);
  }

  void Flush() override {
    std::size_t written_up_to = 0;
    for (const ColourChange& change : colour_changes_) {
      WriteShown(std::wstring_view(shown_).substr(written_up_to, change.at - written_up_to));
      written_up_to = change.at;
      SetConsoleTextAttribute(output_, change.attributes);
    }
    colour_changes_.clear();
    WriteShown(std::wstring_view(shown_).substr(written_up_to));
    shown_.clear();
    std::string_view rest = out_;
    while (!rest.empty()) {
      DWORD written = 0;
      if (!WriteFile(output_, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
          written == 0) {
        break;  // the output has gone; nothing to tell the user with
      }
      rest.remove_prefix(written);
    }
    out_.clear();
  }

 private:
  // A colour that takes effect where the buffered text has reached `at` characters.
  struct ColourChange {
    std::size_t at;
    WORD attributes;
  };

  void WriteShown(std::wstring_view shown) {
    while (!shown.empty()) {
      DWORD written = 0;
      if (!WriteConsoleW(output_, shown.data(), static_cast<DWORD>(shown.size()), &written,
                         nullptr) ||
          written == 0) {
        return;  // the console has gone; nothing to tell the user with
      }
      shown.remove_prefix(written);
    }
  }

  // Puts a console input mode in force for the life of a read, and lets the break key end it.
  class ReadScope {
   public:
    ReadScope(HANDLE input, DWORD mode) : input_(input) {
      GetConsoleMode(input_, &before_);
      SetConsoleMode(input_, mode);
      ResetEvent(Break().event);
      Break().reading = true;
    }
    ~ReadScope() {
      Break().reading = false;
      SetConsoleMode(input_, before_);
    }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

   private:
    HANDLE input_;
    DWORD before_ = 0;
  };

  static bool BreakPressed() { return WaitForSingleObject(Break().event, 0) == WAIT_OBJECT_0; }

  // Text of code page 437: shown as its characters whatever the console's code page, through
  // the wide functions; into a pipe or a file as the bytes stand, as on every other machine.
  void Append(std::string_view part) {
    if (output_is_console_) {
      for (const char c : part) {
        shown_ += static_cast<wchar_t>(Cp437CodePoint(static_cast<unsigned char>(c)));
      }
    } else {
      AppendCp437Text(out_, part, false);
    }
  }

  void SendColour() {
    if (!screen_.ColourChanged()) return;
    const ScreenColour colour = screen_.MarkColourSent();
    // The console's attributes are the PC's: foreground in the low four bits, background in the
    // next three. Its consoles do not blink. The change waits in the buffer with the text, so
    // that nothing shows before the next read or flush, as on a terminal.
    const auto attributes =
        static_cast<WORD>((colour.foreground & 15) | ((colour.background & 7) << 4));
    colour_changes_.push_back({shown_.size(), attributes});
    Break().restore_attributes = true;
  }

  void NewRow() {
    if (output_is_console_) {
      shown_ += L"\r\n";
    } else {
      out_ += '\n';
    }
    screen_.NewRow();
    if (out_.size() + shown_.size() >= kFlushThreshold) Flush();
  }

  // The next event of the console's input; false when the break key came first or the console
  // has gone.
  bool NextInputEvent(INPUT_RECORD& record) {
    const HANDLE waits[] = {input_, Break().event};
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woken != WAIT_OBJECT_0) return false;
    DWORD got = 0;
    return ReadConsoleInputW(input_, &record, 1, &got) && got == 1 && !BreakPressed();
  }

  // A line edited and echoed by the console; the break key or a console that has gone ends it.
  std::string ReadConsoleLine() {
    const ReadScope reading(input_, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
    // The console echoes the answer in the colours in force, not in those of the prompt. The
    // prompt shows only now, when the break key ends the read.
    SendColour();
    Flush();
    std::wstring line;
    for (;;) {
      wchar_t buffer[512];
      DWORD got = 0;
      const BOOL read = ReadConsoleW(input_, buffer, 512, &got, nullptr);
      if (BreakPressed()) throw BreakKey{};
      if (!read || got == 0) {
        if (line.empty()) throw BreakKey{};
        break;
      }
      line.append(buffer, got);
      if (line.back() == L'\n') {
        line.pop_back();
        break;
      }
    }
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    echoed_characters_ = line.size();
    return AnsiFromWide(line);
  }

  std::string ReadPipedLine() {
    SendColour();
    Flush();
    std::string line;
    if (!NextPipedLine(line)) throw BreakKey{};
    return line;
  }

  // The next line of input that is not a console; false at its end.
  bool NextPipedLine(std::string& line) {
    return input_lines_.Next(line, [this](char* buffer, std::size_t size) {
      DWORD got = 0;
      if (!ReadFile(input_, buffer, static_cast<DWORD>(size), &got, nullptr)) return DWORD{0};
      return got;
    });
  }

  const HANDLE input_;
  const HANDLE output_;
  DWORD user_input_mode_ = 0;
  DWORD user_output_mode_ = 0;
  const bool input_is_console_;
  const bool output_is_console_;
  PcScreen screen_;
  WORD user_attributes_ = 7;
  int buffer_width_ = kWidth + 1;
  std::size_t echoed_characters_ = 0;
  std::wstring shown_;  // for the console, as its characters
  std::vector<ColourChange> colour_changes_;
  std::string out_;  // for a pipe or a file, as bytes
  InputLines input_lines_;
};

}  // namespace

std::unique_ptr<Console> MakeTerminalConsole() { return std::make_unique<WindowsConsole>(); }

}  // namespace vortaniq
