#include "frontend/main_sequence.h"

#include <memory>
#include <new>

#include "apertures/cad_system_menu.h"
#include "dialogue/error_reporting.h"
#include "dialogue/file_name_prompt.h"
#include "frontend/label_script.h"
#include "gerber/convert_gerber.h"
#include "platform/numbered_error.h"
#include "state/program_state.h"
#include "text/text_ops.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

constexpr std::int16_t kDefaultWireLayer = 101;
constexpr std::int16_t kLastLayer = 255;
constexpr std::int16_t kLastSignalLayer = 16;  // the copper layers, where wires carry signals

void ShowBanner(const ProgramState& state, Console& console) {
  WriteItems out(console);
  console.Clear();
  out.Text(" ")
      .Text(state.ProgramName)
      .Text(" konvertiert aus einer Gerber-Datei ein Eagle-Script um")
      .EndLine();
  out.Text(" Gerber-Daten in Eagle einzulesen. Es wird dazu eine Blendentabelle").EndLine();
  out.Text(" benoetigt, wie sie vom CAM-Prozessor mit GERBERAUTO generiert wird.").EndLine();
  out.Text(" *** Im EAGLE-Format duerfen INCH und MM gemischt sein. ***").EndLine();
  out.Text(" Die Gerber-Datei muss im 2.4 Format vorliegen.").EndLine();
  out.Text(" Fahrblenden/Leiterbahnen koennen von Blitzblenden/PAD-VIA getrennt werden.").EndLine();
  out.Text(" TIP: Konvertieren Sie gespiegelte Layer in den tLayer, und spiegeln Sie").EndLine();
  out.Text("      den Layer dann mit GROUP MIRROR (rechte Maustaste) in den bLayer.").EndLine();
  out.Text(" ");
  console.SetColour(14, 0);
  out.Text(state.VersionText);
  console.SetColour(7, 0);
  out.EndLine();
  out.Text(" ");
  console.SetForeground(15);
  out.Text("Lesen Sie VORTINFO.TXT / read VORTINFO.TXT").EndLine();
  console.SetForeground(7);
  out.Text(" Programmabbruch mit CTRL-C").EndLine();
}

// The script's name comes from the Gerber file's extension: the text after its first point.
void DeriveScriptFile(ProgramState& state) {
  const int point = FindText(state.GerberFile, ".");
  if (point != 0) state.GerberExtension = UpperText(MidText(state.GerberFile, point + 1));
  state.ScriptFile = JoinTexts({"GBR-", state.GerberExtension, ".SCR"});
}

void AskLayers(ProgramState& state, Console& console) {
  WriteItems out(console);
  state.WireLayer = ReadIntegerAnswer(
      console, "Layer fuer Fahrblenden (Leiterbahnen) / Layer for Draw (Wire)     #=");
  if (state.WireLayer < 1 || state.WireLayer > kLastLayer) {
    state.WireLayer = kDefaultWireLayer;
    out.Text("set default layer (WIRE) on ").Number(state.WireLayer).EndLine();
  }
  if (state.WireLayer <= kLastSignalLayer) {
    console.SetForeground(10);
    out.Text("Eagle generate signal names for all WIRES in Layer 1 to 16.").EndLine();
    out.Text("If connect a WIRE with existing WIRE, eagle open a dialog for question:").EndLine();
    console.SetForeground(11);
    out.Text("'Connect Signal S$... with S$...").EndLine();
    console.SetForeground(10);
    out.Text("If you wish run the SCRIPT with out this questions, you must generate").EndLine();
    out.Text("an Signalname for all Wires.").EndLine();
    out.Text("Generate Signalnames for WIRE in copper layer to read Data with out stops").EndLine();
    out.Text("by CONNECT Signals? J/");
    console.SetForeground(11);
    out.Text("[N]");
    console.SetForeground(7);
    const std::string key = UpperText(console.ReadKey());
    out.EndLine();
    if (key == "J") state.SignalNames = 1;
  }
  state.FlashLayer = ReadIntegerAnswer(
      console, "Layer fuer Blitzblenden (Pad/Via)     / Layer for Flash (Pad/Via) #=");
  if (state.FlashLayer < 1 || state.FlashLayer > kLastLayer) {
    state.FlashLayer = state.WireLayer;
    out.Text("set default layer (PAD/VIA) on ").Number(state.FlashLayer).EndLine();
  }
}

void ShowClosingMessages(ProgramState& state, Platform& platform) {
  Console& console = platform.console;
  WriteItems out(console);
  out.EndLine().EndLine();
  out.Text("Starten Sie EAGLE und laden Sie das Script :").EndLine();
  out.Text("Start EAGLE and load SCRIPT :");
  console.SetColour(11, 0);
  ShowListing(platform, state.ScriptFile);
  console.SetColour(7, 0);
  out.Text(" ");
  console.MoveCursor(console.Row() - 2, 1);
  if (state.SignalNames == 0) {
    out.EndLine();
    out.Text("Beantworten Sie die Abfrage(n) / Answer the question ");
    console.SetColour(3, 0);
    out.Text("Connect s$xxx s$xxx");
    console.SetColour(7, 0);
    out.Text(" mit/with YES").EndLine();
    out.EndLine();
  }
}

// From the Gerber prompt to the end: the part of the run that a failure at the Gerber prompt
// starts again.
void ConvertFromGerberPrompt(ProgramState& state, Platform& platform) {
  state.GerberFile.clear();
  while (state.GerberFile.empty()) {
    state.GerberFile = FileNamePrompt(platform, " ", "Path\\Name Gerber-Datei  / Gerber file   =");
  }
  state.ErrorFileName = state.GerberFile;
  DeriveScriptFile(state);
  state.ErrorFileName = state.ScriptFile;
  AskLayers(state, platform.console);
  ConvertGerber(state, platform);
  // Only a pass that split the file is run again: a complete pass run twice would record its
  // labels twice.
  if (state.RerunAfterSplit != 0) ConvertGerber(state, platform);
  platform.channels.Close(kOutputChannel);
  LabelScript(state, platform);
  ShowClosingMessages(state, platform);
  platform.channels.Close(kInputChannel);
  platform.channels.Close(kOutputChannel);
}

ExitStatus MainSequence(ProgramState& state, Platform& platform) {
  LoadErrorMessages(state);
  ShowBanner(state, platform.console);
  Resume resume = Resume::kAtMenu;
  for (;;) {
    try {
      if (resume == Resume::kAtMenu) {
        ChooseCadSystem(state, platform);
        platform.channels.Close(kInputChannel);
        WriteItems(platform.console).EndLine();
      }
      ConvertFromGerberPrompt(state, platform);
      return ExitStatus::kNormal;
    } catch (const NumberedError& failure) {
      resume = ErrorHandler(state, platform, failure.number());
    } catch (const std::bad_alloc&) {
      resume = ErrorHandler(state, platform, kOutOfMemory);
    }
  }
}

// Ctrl-C at a key or an answer (or the end of redirected input).
void ReportBreak(Console& console) {
  WriteItems(console).Text("*Unterbrochen*");
  WaitForAnyKey(console);
}

}  // namespace

ExitStatus RunProgram(Console& console, FileSystem& files) {
  Channels channels(files);
  Platform platform{console, files, channels};
  auto state = std::make_unique<ProgramState>();
  ExitStatus status = ExitStatus::kNormal;
  try {
    status = MainSequence(*state, platform);
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const BreakKey&) {
    ReportBreak(console);
    status = ExitStatus::kBreak;
  }
  channels.CloseAllQuietly();
  console.Flush();
  return status;
}

}  // namespace vortaniq
