#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/channels.h"
#include "platform/native_file_system.h"
#include "platform/numbered_error.h"
#include "platform/platform.h"
#include "platform/program_end.h"
#include "state/program_state.h"
#include "support/scripted_console.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {

// How a reader run ended: it returned, it ended the program, or it raised a numbered error.
struct Outcome {
  enum class Kind { kReturned, kEnded, kError };
  Kind kind = Kind::kReturned;
  int value = 0;  // the exit status, or the error number

  static Outcome Returned() { return {}; }
  static Outcome Ended(ExitStatus status) { return {Kind::kEnded, static_cast<int>(status)}; }
  static Outcome Error(int number) { return {Kind::kError, number}; }
  friend bool operator==(const Outcome&, const Outcome&) = default;
  friend void PrintTo(const Outcome& outcome, std::ostream* os) {
    static constexpr const char* kNames[] = {"returned", "program ended, status ", "error "};
    *os << kNames[static_cast<int>(outcome.kind)];
    if (outcome.kind != Kind::kReturned) *os << outcome.value;
  }
};

// The aperture entry as a reader stores it: shape code and the sizes in inches.
struct Entry {
  float shape = 0.0F;
  float x = 0.0F;
  float y = 0.0F;
  friend bool operator==(const Entry&, const Entry&) = default;
  friend void PrintTo(const Entry& entry, std::ostream* os) {
    *os << "(" << entry.shape << ", " << entry.x << ", " << entry.y << ")";
  }
};

// A real aperture file in a temporary directory, opened on channel 1 as the menu leaves it, and
// a scripted console (redirected, so a stop does not wait for a key).
class ReaderHarness {
 public:
  static constexpr char kFileName[] = "WHEEL.TXT";

  ReaderHarness() { console.set_redirected(true); }

  // Writes the file and opens it on channel 1.
  void Open(std::string_view bytes) {
    dir.Write(kFileName, bytes);
    state.WheelFileName = kFileName;
    state.CoordDivisor = 10.0F;
    channels.OpenInput(1, kFileName);
  }

  template <typename Reader>
  Outcome Run(Reader reader) {
    try {
      reader(state, platform);
      return Outcome::Returned();
    } catch (const ProgramEnd& end) {
      return Outcome::Ended(end.status);
    } catch (const NumberedError& error) {
      return Outcome::Error(error.number());
    }
  }

  // Writes the file, opens it and runs the reader.
  template <typename Reader>
  Outcome Read(std::string_view bytes, Reader reader) {
    Open(bytes);
    return Run(reader);
  }

  [[nodiscard]] Entry At(int d) const {
    return {state.DCode.At(d, 0), state.DCode.At(d, 1), state.DCode.At(d, 2)};
  }
  [[nodiscard]] std::vector<std::string> Lines() const { return console.TranscriptLines(); }

  TempDir dir;
  NativeFileSystem files;
  Channels channels{files};
  ScriptedConsole console;
  ProgramState state;
  Platform platform{console, files, channels};
};

// Lines joined with CR LF, as the CAD systems write their aperture files.
inline std::string File(std::initializer_list<std::string_view> lines) { return CrLfLines(lines); }

}  // namespace vortaniq::testing
