#include "apertures/cad_system_menu.h"

#include <iterator>

#include "apertures/aperture_readers.h"
#include "dialogue/file_name_prompt.h"
#include "gerber/split_lines.h"
#include "platform/program_end.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

constexpr int kSplitChoice = 0;
// The CAD systems' keys 1 to 5, then the end.
constexpr int kEndChoice = static_cast<int>(std::size(kApertureReaders)) + 1;
constexpr int kLastMenuLine = kEndChoice;

void SetMenuTexts(ProgramState& state) {
  std::size_t line = 0;
  state.CadSystemNames[line++] = "Insert CRLF after * in gerber file. Split long lines!";
  for (const ApertureReader& reader : kApertureReaders)
    state.CadSystemNames[line++] = reader.menu_name;
  state.CadSystemNames[line] = "?";
}

void ShowMenu(const ProgramState& state, Console& console) {
  static const Picture kNumber("## ");
  WriteItems out(console);
  for (int i = 0; i <= kLastMenuLine; ++i) {
    out.Picture(kNumber, {static_cast<std::int16_t>(i)})
        .Text("= ")
        .Text(state.CadSystemNames[static_cast<std::size_t>(i)])
        .EndLine();
    console.SetForeground(15);
  }
  console.SetForeground(7);
  out.Text("Mit welchem CAD-System wurde die Blendentabelle erstellt?").EndLine();
  out.Text("From witch CAD-System are the wheel file generated      #:");
}

// Waits for a digit key; every other key, function and cursor keys too, is dropped unseen.
int ReadDigitKey(Console& console) {
  for (;;) {
    const std::string key = console.ReadKey();
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0] - '0';
  }
}

}  // namespace

void ChooseCadSystem(ProgramState& state, Platform& platform) {
  Console& console = platform.console;
  WriteItems out(console);
  SetMenuTexts(state);
  out.EndLine();
  console.SetForeground(11);
  int choice = 0;
  for (;;) {
    ShowMenu(state, console);
    choice = ReadDigitKey(console);
    state.CadSystem = static_cast<float>(choice);
    if (choice == kSplitChoice) {
      console.Clear();
      state.GerberFile = FileNamePrompt(platform, state.CadSystemNames[kSplitChoice],
                                        "Path\\Name gerber file to insert CRLF =");
      SplitLines(state, platform);
    }
    if (choice >= 1 && choice <= kEndChoice) break;
  }
  if (choice == kEndChoice) {
    out.EndLine();
    out.Text("Senden Sie mir die WHEEL-Datei und eine Daten-Datei.").EndLine();
    out.Text("Send mi this wheel and one data file.").EndLine();
    out.Text("Program end").EndLine();
    throw ProgramEnd{ExitStatus::kNormal};
  }
  out.Text(state.CadSystemNames[static_cast<std::size_t>(choice)]).EndLine();
  do {
    state.WheelFileName = FileNamePrompt(platform, " ", "Path\\Name Wheel/Aperture file   =");
  } while (state.WheelFileName.empty());
  ReadApertureFile(state, platform, kApertureReaders[static_cast<std::size_t>(choice - 1)],
                   state.WheelFileName);
}

}  // namespace vortaniq
