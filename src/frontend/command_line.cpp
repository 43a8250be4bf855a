// The run of `vortaniq convert`: the arguments read, the board's files gathered and put on
// their layers, the inputs checked, every file converted, the labels, the board script and the
// preview written, each step told on standard error.
#include "frontend/command_line.h"

#include <optional>
#include <string>
#include <vector>

#include "apertures/aperture_readers.h"
#include "cli/arguments.h"
#include "cli/printable.h"
#include "convert/convert_file.h"
#include "convert/quiet_console.h"
#include "dialogue/error_reporting.h"
#include "frontend/archive_inputs.h"
#include "frontend/board_files.h"
#include "frontend/board_script.h"
#include "frontend/convert_arguments.h"
#include "frontend/label_script.h"
#include "frontend/overwrite_check.h"
#include "frontend/script_names.h"
#include "platform/channels.h"
#include "platform/dos_names.h"
#include "platform/error_text.h"
#include "platform/numbered_error.h"
#include "platform/staged_file.h"
#include "preview/preview_writer.h"
#include "state/version.h"

namespace vortaniq {
namespace {

using cli::Printable;

// "2,134": the digits in groups of three.
std::string Grouped(long count) {
  std::string digits = std::to_string(count);
  const std::size_t first = digits.front() == '-' ? 1 : 0;
  for (std::size_t at = digits.size(); at > first + 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string Plural(long count, const char* one, const char* many) {
  return Grouped(count) + " " + (count == 1 ? one : many);
}

std::string GerberCounts(const ConversionCounts& counts) {
  return Plural(counts.wires, "wire", "wires") + ", " + Plural(counts.arcs, "arc", "arcs") + ", " +
         Plural(counts.flashes, "flash", "flashes") + ", " +
         Plural(counts.regions, "region", "regions") + ", " +
         Plural(counts.labels, "label", "labels") + ", " +
         Plural(counts.warnings, "warning", "warnings");
}

std::string DrillCounts(const ConversionCounts& counts) {
  return Plural(counts.holes, "hole", "holes") + ", " + Plural(counts.vias, "via", "vias") + ", " +
         Plural(counts.slots, "slot", "slots") + ", " +
         Plural(counts.warnings, "warning", "warnings");
}

void PrintSummary(std::FILE* errors, const std::string& input, int layer,
                  const std::string& counts) {
  const std::string line =
      "vortaniq: " + Printable(input) + " -> " + LayerText(layer) + ": " + counts;
  std::fprintf(errors, "%s\n", line.c_str());
}

// Every file the call reads exists.
bool InputsExist(FileSystem& files, const ConvertArguments& parsed, std::FILE* errors) {
  std::vector<std::string> inputs = parsed.gerbers;
  if (parsed.apertures) inputs.push_back(*parsed.apertures);
  for (const std::string& input : inputs) {
    if (!files.Identify(input)) {
      std::fprintf(errors, "vortaniq: %s: no such file\n", Printable(input).c_str());
      return false;
    }
  }
  return true;
}

// No file the call reads is one it would write: otherwise the call is refused before anything
// is written.
bool NothingReadIsReplaced(FileSystem& files, const ConvertArguments& parsed,
                           const std::vector<std::string>& script_paths, std::FILE* errors) {
  if (const std::optional<OverwrittenInput> overwritten =
          InputOverwritten(files, parsed, script_paths)) {
    std::fprintf(errors, "vortaniq: %s: an input file, which %s would replace; nothing converted\n",
                 Printable(overwritten->input).c_str(), Printable(overwritten->by).c_str());
    return false;
  }
  return true;
}

bool ReadApertureTable(ProgramState& state, Platform& platform, const ConvertArguments& parsed,
                       std::FILE* errors) {
  const std::string shown = Printable(*parsed.apertures);
  try {
    ReadApertureFile(state, platform, *parsed.system, *parsed.apertures);
    platform.channels.Close(kInputChannel);
    return true;
  } catch (const NumberedError& error) {
    platform.channels.CloseAllQuietly();
    std::fprintf(errors, "vortaniq: %s: the aperture table cannot be read: %s\n", shown.c_str(),
                 ErrorDescription(error.number()).c_str());
  } catch (const ProgramEnd&) {
    platform.channels.CloseAllQuietly();
    // The reader stopped as the dialogue stops.
    std::fprintf(errors,
                 "vortaniq: %s: the aperture table cannot be taken: it holds unknown shapes, a "
                 "D-code beyond the table or a line the %s reader cannot take apart\n",
                 shown.c_str(), std::string(parsed.system->system).c_str());
  }
  return false;
}

// Converts one Gerber or drill file; tells what it drew, or why it was not converted. True when
// converted.
bool ConvertOne(ProgramState& state, Platform& platform, const ConversionOptions& options,
                const ConvertArguments& parsed, const ConversionJob& job,
                const board::Identity& planned, std::FILE* errors) {
  const bool drill = planned.kind == board::FileKind::kDrill;
  const std::string shown = Printable(job.gerber_path);
  const WarningPrinter warn = [&](int line, std::string_view text, std::string_view message) {
    std::fprintf(errors, "vortaniq: %s:%d: %s: %s\n", shown.c_str(), line,
                 Printable(message).c_str(), Printable(text).c_str());
  };
  const ConversionResult result = drill ? ConvertDrillFile(state, platform, options, job, warn)
                                        : ConvertGerberFile(state, platform, options, job, warn);
  if (!result.converted) {
    std::fprintf(errors, "vortaniq: %s: not converted: %s\n", shown.c_str(),
                 Printable(result.failure).c_str());
    return false;
  }
  if (result.counts.clear_objects_left_out > 0 && !parsed.quiet) {
    const long clear = result.counts.clear_objects_left_out;
    std::fprintf(errors, "vortaniq: %s: %s of clear polarity cut out what was drawn before %s\n",
                 shown.c_str(), Plural(clear, "object", "objects").c_str(),
                 clear == 1 ? "it" : "them");
  }
  if (result.counts.labels_left_out > 0) {
    std::fprintf(errors, "vortaniq: %s: %s not written: %s holds %d at most\n", shown.c_str(),
                 Plural(result.counts.labels_left_out, "label", "labels").c_str(),
                 Printable(parsed.labels).c_str(), ProgramState::kLastLabel);
  }
  if (!parsed.quiet) {
    PrintSummary(errors, job.gerber_path, drill ? planned.layer : options.wire_layer,
                 drill ? DrillCounts(result.counts) : GerberCounts(result.counts));
  }
  return true;
}

// An identified Gerber file goes onto its layer, its flashes with its traces, so that a pad is
// copper where its traces are; one nothing identifies keeps --wire-layer and --flash-layer. A
// drill file's holes are vias on 44 Drills, holes on 45 Holes (as the plan puts the file, also
// by --layer), else as its identification says.
ConversionOptions OptionsFor(const ConversionOptions& options, const board::Identity& planned) {
  ConversionOptions placed = options;
  if (planned.kind == board::FileKind::kDrill) {
    placed.drills_plated = planned.layer == board::layer::kDrills ||
                           (planned.layer != board::layer::kHoles && planned.plated);
    return placed;
  }
  if (planned.how != board::How::kDefault) {
    placed.wire_layer = static_cast<std::int16_t>(planned.layer);
    placed.flash_layer = static_cast<std::int16_t>(planned.layer);
  }
  return placed;
}

// The picture of the scripts written, and of the labels, as `vortaniq preview` draws them.
bool WritePreview(FileSystem& files, const std::string& svg,
                  const std::vector<std::string>& scripts, std::FILE* errors) {
  preview::PreviewWriter writer(files);
  for (const std::string& script : scripts) {
    try {
      writer.FeedScript(script);
    } catch (const NumberedError& error) {
      std::fprintf(errors, "vortaniq: %s: cannot be read for the preview: %s\n",
                   Printable(script).c_str(), ErrorDescription(error.number()).c_str());
      return false;
    }
  }
  if (!writer.Finish(svg)) {
    std::fprintf(errors, "vortaniq: %s: %s\n", Printable(svg).c_str(),
                 Printable(writer.Error()).c_str());
    return false;
  }
  return true;
}

// The scripts written, in the board's stack order, and the labels last.
std::vector<std::string> BoardScripts(const std::vector<std::string>& scripts,
                                      const std::vector<board::Identity>& layers,
                                      const std::string& labels) {
  std::vector<std::string> stacked;
  for (const std::size_t k : board::StackOrder(layers)) stacked.push_back(scripts[k]);
  stacked.push_back(labels);
  return stacked;
}

ExitStatus Convert(const ConvertArguments& given, FileSystem& disk, std::FILE* output,
                   std::FILE* errors) {
  if (!InputsExist(disk, given, errors)) return ExitStatus::kUsage;
  // The files of zip archives are gathered as if they had been named one by one.
  ArchiveFileSystem files(disk);
  std::vector<std::string> operands = given.gerbers;
  const bool archives_read = ExpandArchives(files, operands, errors);
  GatheredFiles gathered = GatherBoardFiles(files, operands, errors);
  gathered.complete = gathered.complete && archives_read;
  if (gathered.files.empty()) return ExitStatus::kFailure;
  ConvertArguments parsed = given;
  parsed.gerbers.clear();
  for (const board::BoardFile& file : gathered.files) parsed.gerbers.push_back(file.path);
  if (parsed.output && parsed.gerbers.size() > 1) {
    return cli::ReportUsageError(errors, "convert", "--output takes one Gerber file only");
  }
  const std::vector<board::Identity> planned =
      board::PlanBoard(gathered.files, parsed.layer_choices, parsed.conversion.wire_layer);
  if (parsed.list) {
    PrintLayerList(output, gathered.files, planned);
    return gathered.complete ? ExitStatus::kNormal : ExitStatus::kFailure;
  }
  if (parsed.gerbers.size() > 1 && !parsed.board) parsed.board = "BOARD.SCR";
  QuietConsole console;
  Channels channels(files);
  Platform platform{console, files, channels};
  ProgramState state;
  LoadErrorMessages(state);
  const std::vector<std::string> script_paths =
      parsed.output ? std::vector<std::string>{*parsed.output} : ScriptNames(parsed.gerbers);
  if (!NothingReadIsReplaced(files, parsed, script_paths, errors)) return ExitStatus::kUsage;
  if (parsed.apertures && !ReadApertureTable(state, platform, parsed, errors)) {
    return ExitStatus::kFailure;
  }
  ConversionOptions options = parsed.conversion;
  // Without --format, --units and --zeros the coordinates of an RS-274-D file are read as the
  // dialogue reads them: whole ten-thousandths of an inch, or what the aperture table declares.
  if (parsed.rs274d_format) {
    options.reader.format = *parsed.rs274d_format;
  } else {
    options.reader.inch_divisor = static_cast<double>(state.CoordDivisor);
  }
  bool all_converted = gathered.complete;
  std::vector<std::string> written;
  std::vector<board::Identity> written_layers;
  for (std::size_t i = 0; i < parsed.gerbers.size(); ++i) {
    ConversionJob job;
    job.gerber_path = parsed.gerbers[i];
    job.script_path = script_paths[i];
    job.gerber_name = CommentText(job.gerber_path);
    job.script_name = CommentText(BaseName(job.script_path));
    const bool converted = ConvertOne(state, platform, OptionsFor(options, planned[i]), parsed, job,
                                      planned[i], errors);
    if (converted) {
      written.push_back(job.script_path);
      written_layers.push_back(planned[i]);
    } else {
      all_converted = false;
    }
  }
  StagedFile labels_file(files, parsed.labels);
  try {
    LabelScript(state, platform, labels_file.writing_name());
    channels.Close(kOutputChannel);
    labels_file.Commit();
  } catch (const NumberedError& error) {
    channels.CloseAllQuietly();
    labels_file.Discard();
    std::fprintf(errors, "vortaniq: %s: cannot be written: %s\n", Printable(parsed.labels).c_str(),
                 ErrorDescription(error.number()).c_str());
    return ExitStatus::kFailure;
  }
  if (parsed.board &&
      !WriteBoardScript(files, *parsed.board, BoardScripts(written, written_layers, parsed.labels),
                        errors)) {
    return ExitStatus::kFailure;
  }
  if (parsed.preview) {
    written.push_back(parsed.labels);
    if (!WritePreview(files, *parsed.preview, written, errors)) {
      return ExitStatus::kFailure;
    }
  }
  return all_converted ? ExitStatus::kNormal : ExitStatus::kFailure;
}

}  // namespace

ExitStatus RunConvertCommand(std::span<const std::string_view> arguments, FileSystem& files,
                             std::FILE* output, std::FILE* errors) {
  ConvertArguments parsed;
  try {
    parsed = ParseConvertArguments(arguments);
  } catch (const cli::UsageError& error) {
    return cli::ReportUsageError(errors, "convert", error.message);
  }
  if (parsed.help) {
    std::fputs(kConvertHelp, output);
    return ExitStatus::kNormal;
  }
  if (parsed.version) {
    std::fprintf(output, "vortaniq %s\n", kVersion);
    return ExitStatus::kNormal;
  }
  return Convert(parsed, files, output, errors);
}

}  // namespace vortaniq
