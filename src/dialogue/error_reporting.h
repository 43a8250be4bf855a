#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"

namespace vortaniq {

// The fixed place a fatal notice names for each stop or failure site ("an Adresse 1A2F:0042").
struct CodePlace {
  std::uint16_t segment;
  std::uint16_t offset;
};

// Where the dialogue goes on after a recoverable failure.
enum class Resume { kAtMenu, kAtGerberPrompt };

// Loads the 77 English error texts, index = error number.
void LoadErrorMessages(ProgramState& state);

// Reports a numbered failure and either returns where the dialogue resumes, or ends the program
// (throws ProgramEnd). A failure while it runs ends the program through a fatal notice.
Resume ErrorHandler(ProgramState& state, Platform& platform, std::int16_t number);

// Ends the program where a procedure finds that it cannot go on (for `reason`, when given).
// Never returns.
[[noreturn]] void StopProgram(Platform& platform, CodePlace place, std::string_view reason = {});

// Unless the console is redirected: "Beliebige Taste zum Fortsetzen drücken", and a wait for one
// key after a brief pause that drops keys typed ahead.
void WaitForAnyKey(Console& console);

// Writes a fatal notice, waits for a key unless the console is redirected, and ends the program
// (for `reason`, ProgramEnd's, when given).
[[noreturn]] void FatalNotice(Platform& platform, std::string_view notice, CodePlace place,
                              std::string_view reason = {});

}  // namespace vortaniq
