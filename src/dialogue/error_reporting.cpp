#include "dialogue/error_reporting.h"

#include <array>
#include <string>

#include "platform/error_text.h"
#include "platform/numbered_error.h"
#include "platform/program_end.h"
#include "text/free_form.h"
#include "text/text_ops.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

constexpr int kNormalForeground = 7;
constexpr int kNormalBackground = 0;
constexpr int kAlertForeground = 12;       // light red
constexpr int kTerminatedForeground = 28;  // blinking light red
constexpr int kTerminatedBackground = 7;   // on grey

constexpr CodePlace kHandlerFailurePlace{0x1F3A, 0x0B6E};

// The German description shown when a failure meets the handler while it runs (code page 437:
// 0x84 is "ä").
std::string GermanDescription(std::int16_t number) {
  switch (number) {
    case kDeviceIoError:
      return "Ger\x84te-E/A-Fehler";
    case kDiskFull:
      return "Diskette/Festplatte voll";
    case kDiskWriteProtected:
      return "Zugriff nicht gestattet";
    case kDiskNotReady:
      return "Diskette nicht bereit";
    case kDiskMediaError:
      return "Datentr\x84gerfehler";
    case kBadFileNumber:
      return "Falsche Dateinummer";
    case kBadFileMode:
      return "Falscher Dateimodus";
    case kBadFileName:
      return "Falscher Dateiname";
    case kTooManyFiles:
      return "Zu viele Dateien";
    case kPathFileAccessError:
      return "Pfad/Datei-Zugriffsfehler";
    case kPathNotFound:
      return "Pfad nicht gefunden";
    default:
      return "Fehler" + FreeForm(number);
  }
}

bool IsRecoverable(std::int16_t number) {
  switch (number) {
    case 52:
    case 53:
    case 55:
    case 58:
    case 61:
    case 63:
    case 64:
    case 71:
    case 72:
    case 75:
    case 76:
      return true;
    default:
      return false;
  }
}

const std::string& MessageOf(const ProgramState& state, std::int16_t number) {
  static const std::string unknown = "Unprintable error";
  if (number < 0 || static_cast<std::size_t>(number) >= state.ErrorMessageTable.size()) {
    return unknown;
  }
  return state.ErrorMessageTable[static_cast<std::size_t>(number)];
}

// A script abandoned by a recoverable failure must not block the next conversion, which opens
// channel 2 again; its unwritten rest is of no use, so a failure to write it is not reported.
void DropAbandonedScript(Channels& channels) {
  try {
    channels.Close(kOutputChannel);
  } catch (const NumberedError&) {  // NOLINT(bugprone-empty-catch): the rest is of no use
  }
}

Resume HandleError(ProgramState& state, Platform& platform, std::int16_t number) {
  Console& console = platform.console;
  WriteItems out(console);
  out.EndLine();
  console.SetColour(kAlertForeground, kNormalBackground);
  if (number == kDiskWriteProtected) {
    platform.channels.Close(kInputChannel);
    out.Text(MessageOf(state, number)).EndLine();
    out.Text(" or file already open").EndLine();
    console.SetColour(kNormalForeground, kNormalBackground);
    out.Text(" ").Text(state.ErrorFileName).EndLine();
    DropAbandonedScript(platform.channels);
    return Resume::kAtMenu;
  }
  if (IsRecoverable(number)) {
    out.Text(MessageOf(state, number)).EndLine();
    console.SetColour(kNormalForeground, kNormalBackground);
    out.Text(state.ErrorFileName).EndLine();
    platform.channels.Close(kInputChannel);
    out.Text(" ").EndLine();
    DropAbandonedScript(platform.channels);
    if (!state.ErrorFileName.empty() && state.ErrorFileName == state.GerberFile) {
      return Resume::kAtGerberPrompt;
    }
    return Resume::kAtMenu;
  }
  out.Number(number).Text(" ").Text(MessageOf(state, number)).EndLine();
  console.SetColour(kTerminatedForeground, kTerminatedBackground);
  out.Text("Program terminated after ERROR");
  console.SetColour(kNormalForeground, kNormalBackground);
  out.Text(" ").EndLine();
  platform.channels.Close(kInputChannel);
  platform.channels.Close(kOutputChannel);
  throw ProgramEnd{ExitStatus::kFailure};
}

std::string HexWord(std::uint16_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xFU];
    value = static_cast<std::uint16_t>(value >> 4U);
  }
  return text;
}

}  // namespace

void LoadErrorMessages(ProgramState& state) {
  state.ErrorMessageTable[0].clear();
  for (std::size_t number = 1; number < state.ErrorMessageTable.size(); ++number) {
    state.ErrorMessageTable[number] = ErrorText(static_cast<std::int16_t>(number));
  }
}

Resume ErrorHandler(ProgramState& state, Platform& platform, std::int16_t number) {
  try {
    return HandleError(state, platform, number);
  } catch (const NumberedError& failure) {
    FatalNotice(platform, GermanDescription(failure.number()), kHandlerFailurePlace);
  }
}

void StopProgram(Platform& platform, CodePlace place, std::string_view reason) {
  WriteItems(platform.console).EndLine();
  FatalNotice(platform, "STOP", place, reason);
}

void FatalNotice(Platform& platform, std::string_view notice, CodePlace place,
                 std::string_view reason) {
  Console& console = platform.console;
  WriteItems out(console);
  out.EndLine();
  // One text, as the run-time system writes it: a long notice runs on over the line's end
  // rather than being broken before a part of it.
  const std::string address = HexWord(place.segment) + ":" + HexWord(place.offset);
  out.Text(JoinTexts({notice, " in ", "Zeile ", "Keine Zeilennummer in ", "Modul ", "VORTANIQ",
                      " an Adresse ", address}))
      .EndLine();
  WaitForAnyKey(console);
  throw ProgramEnd{ExitStatus::kFailure, reason};
}

void WaitForAnyKey(Console& console) {
  if (console.Redirected()) return;
  WriteItems out(console);
  out.EndLine().Text(
      "Beliebige Taste zum Fortsetzen dr\x81"
      "cken");
  console.PauseBriefly();
  console.DiscardTypeAhead();
  try {
    console.ReadKey();
  } catch (const BreakKey&) {  // NOLINT(bugprone-empty-catch): the program ends either way
  }
  out.EndLine();
}

}  // namespace vortaniq
