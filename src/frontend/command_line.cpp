#include "frontend/command_line.h"

#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apertures/aperture_readers.h"
#include "convert/convert_file.h"
#include "convert/quiet_console.h"
#include "dialogue/error_reporting.h"
#include "frontend/label_script.h"
#include "platform/channels.h"
#include "platform/numbered_error.h"
#include "preview/preview_files.h"
#include "preview/preview_writer.h"
#include "state/version.h"
#include "text/text_ops.h"

namespace vortaniq {
namespace {

constexpr char kHelp[] =
    "Usage: vortaniq convert [options] GERBER...\n"
    "Converts Gerber files (RS-274X, or RS-274-D with an aperture table) into EAGLE scripts,\n"
    "without a question.\n"
    "\n"
    "Options:\n"
    "  --apertures FILE     aperture table for the D-codes a file does not define itself\n"
    "  --system NAME        its format: eagle (default), tango, ariadne, pcad, lpkf\n"
    "  --wire-layer N       layer for traces and regions, 1 to 255 (default 1)\n"
    "  --flash-layer N      layer for flashes, 1 to 255 (default 101)\n"
    "  --clear-layer N      layer for objects of clear polarity (default: not drawn)\n"
    "  --signal-names       wires get the signal name 'SS$xxx'\n"
    "  --output FILE        the script (only with one GERBER; default GBR-<extension>.SCR)\n"
    "  --labels FILE        the label script of all files (default TX.SCR)\n"
    "  --format I.D         coordinate digits of RS-274-D files (default 2.4)\n"
    "  --units inch|mm      their units (default inch)\n"
    "  --zeros leading|trailing  the zeros they leave out (default leading)\n"
    "  --preview FILE.svg   a picture of every script of the call and its labels\n"
    "  --quiet              no summary line per file\n"
    "  --help, --version\n"
    "\n"
    "A file's own %FS and %MO always win over --format, --units and --zeros. Several files get\n"
    "scripts named GBR-<whole name, points as dashes>.SCR. Lines that cannot be used are warned\n"
    "about on standard error with file and line number; the conversion goes on. Scripts are\n"
    "written under a temporary name and renamed when complete (a device such as /dev/null is\n"
    "written in place); no input file is changed.\n"
    "Exit status: 0 every file converted, 1 any could not be, 2 bad arguments or a missing file.\n";

// The reader of a CAD system named as `--system` names it, or none.
const ApertureReader* ReaderOf(std::string_view system) {
  for (const ApertureReader& reader : kApertureReaders) {
    if (reader.system == system) return &reader;
  }
  return nullptr;
}

struct Arguments {
  std::optional<std::string> apertures;
  const ApertureReader* system = &kApertureReaders[0];
  ConversionOptions conversion;
  std::optional<std::string> output;
  std::string labels = "TX.SCR";
  std::optional<std::string> format;
  std::optional<std::string> units;
  std::optional<std::string> zeros;
  std::optional<std::string> preview;
  bool quiet = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> gerbers;
};

struct UsageError {
  std::string message;
};

std::int16_t LayerArgument(std::string_view option, std::string_view value) {
  int layer = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), layer);
  if (error != std::errc() || end != value.data() + value.size() || layer < 1 || layer > 255) {
    throw UsageError{std::string(option) + " takes a layer from 1 to 255, not '" +
                     std::string(value) + "'"};
  }
  return static_cast<std::int16_t>(layer);
}

Arguments ParseArguments(std::span<const std::string_view> arguments) {
  Arguments parsed;
  bool only_files = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (only_files || argument.empty() || argument[0] != '-' || argument == "-") {
      parsed.gerbers.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      only_files = true;
      continue;
    }
    std::optional<std::string_view> inline_value;
    if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
      inline_value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    auto value = [&]() -> std::string {
      if (inline_value) return std::string(*inline_value);
      if (i + 1 >= arguments.size()) throw UsageError{std::string(argument) + " needs a value"};
      return std::string(arguments[++i]);
    };
    auto flag = [&] {
      if (inline_value) throw UsageError{std::string(argument) + " takes no value"};
      return true;
    };
    if (argument == "--apertures") {
      parsed.apertures = value();
    } else if (argument == "--system") {
      parsed.system = ReaderOf(value());
      if (parsed.system == nullptr) {
        std::string message = "--system is one of ";
        for (const ApertureReader& reader : kApertureReaders) {
          if (&reader != kApertureReaders) message += ", ";
          message += reader.system;
        }
        throw UsageError{message};
      }
    } else if (argument == "--wire-layer") {
      parsed.conversion.wire_layer = LayerArgument(argument, value());
    } else if (argument == "--flash-layer") {
      parsed.conversion.flash_layer = LayerArgument(argument, value());
    } else if (argument == "--clear-layer") {
      parsed.conversion.clear_layer = LayerArgument(argument, value());
    } else if (argument == "--signal-names") {
      parsed.conversion.signal_names = flag();
    } else if (argument == "--output") {
      parsed.output = value();
    } else if (argument == "--labels") {
      parsed.labels = value();
    } else if (argument == "--format") {
      parsed.format = value();
      const std::string& text = *parsed.format;
      const bool shaped = text.size() == 3 && text[1] == '.' && text[0] >= '1' && text[0] <= '6' &&
                          text[2] >= '1' && text[2] <= '6';
      if (!shaped) throw UsageError{"--format takes I.D, digits 1 to 6 (for example 2.4)"};
    } else if (argument == "--units") {
      parsed.units = value();
      if (*parsed.units != "inch" && *parsed.units != "mm") {
        throw UsageError{"--units is inch or mm"};
      }
    } else if (argument == "--zeros") {
      parsed.zeros = value();
      if (*parsed.zeros != "leading" && *parsed.zeros != "trailing") {
        throw UsageError{"--zeros is leading or trailing"};
      }
    } else if (argument == "--preview") {
      parsed.preview = value();
    } else if (argument == "--quiet") {
      parsed.quiet = flag();
    } else if (argument == "--help") {
      parsed.help = flag();
    } else if (argument == "--version") {
      parsed.version = flag();
    } else {
      throw UsageError{"unknown option " + std::string(argument)};
    }
  }
  return parsed;
}

// --format, --units and --zeros: the coordinates of RS-274-D files.
void ApplyFormat(const Arguments& parsed, rs274x::ReaderOptions& reader) {
  rs274x::CoordinateFormat& format = reader.format;
  if (parsed.format) {
    format.integer_digits = (*parsed.format)[0] - '0';
    format.decimal_digits = (*parsed.format)[2] - '0';
  }
  if (parsed.units) {
    format.units = *parsed.units == "mm" ? rs274x::Units::kMillimetre : rs274x::Units::kInch;
  }
  if (parsed.zeros) {
    format.zeros = *parsed.zeros == "trailing" ? rs274x::ZeroOmission::kTrailing
                                               : rs274x::ZeroOmission::kLeading;
  }
}

std::string BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// One file: "GBR-" and the extension, as the dialogue names it. Several: the whole name, so
// that "board.top" and "board.bot" do not meet; a name met twice gets "-2", "-3", ...
std::vector<std::string> ScriptNames(const std::vector<std::string>& gerbers) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (const std::string& gerber : gerbers) {
    const std::string base = UpperText(BaseName(gerber));
    std::string stem;
    if (gerbers.size() == 1) {
      const std::size_t point = base.find('.');
      stem = point == std::string::npos ? "" : base.substr(point + 1);
    } else {
      stem = base;
      for (char& c : stem) {
        if (c == '.') c = '-';
      }
    }
    std::string name = "GBR-" + stem + ".SCR";
    for (int copy = 2; taken.count(name) != 0; ++copy) {
      name = "GBR-" + stem + "-" + std::to_string(copy) + ".SCR";
    }
    taken.insert(name);
    names.push_back(name);
  }
  return names;
}

// Bytes of a Gerber line shown safely: a control byte or a byte above 126 as \xNN, so that no
// file can send an escape sequence to the terminal.
std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[byte >> 4U]);
      out.push_back(kHex[byte & 0xFU]);
    }
  }
  return out;
}

// A name as the script's comment line gives it: a control byte as "?", so that no name can end
// that line and put a command of its own into the script.
std::string CommentText(std::string_view name) {
  std::string text = UpperText(name);
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return text;
}

void ReadApertureTable(ProgramState& state, Platform& platform, const Arguments& parsed) {
  ReadApertureFile(state, platform, *parsed.system, *parsed.apertures);
  platform.channels.Close(kInputChannel);
}

std::string Plural(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

void PrintSummary(std::FILE* errors, const std::string& gerber, const std::string& script,
                  const ConversionCounts& counts) {
  std::string line = "vortaniq: " + Printable(gerber) + " -> " + Printable(script) + ": " +
                     Plural(counts.wires, "wire", "wires") + ", " +
                     Plural(counts.arcs, "arc", "arcs") + ", " +
                     Plural(counts.flashes, "flash", "flashes") + ", " +
                     Plural(counts.regions, "region", "regions") + ", " +
                     Plural(counts.labels, "label", "labels") + ", " +
                     Plural(counts.warnings, "warning", "warnings");
  std::fprintf(errors, "%s\n", line.c_str());
}

// A file the call writes, and what it is.
struct Destination {
  std::string path;
  std::string what;
};

// Every file the call would write, with the temporary names the scripts and the labels are
// written under first.
std::vector<Destination> Destinations(FileSystem& files, const Arguments& parsed,
                                      const std::vector<std::string>& script_paths) {
  std::vector<Destination> destinations;
  for (std::size_t i = 0; i < script_paths.size(); ++i) {
    const std::string what = "the script of " + parsed.gerbers[i];
    destinations.push_back({script_paths[i], what});
    destinations.push_back({WritingNameFor(files, script_paths[i]), what});
  }
  destinations.push_back({parsed.labels, "the labels"});
  destinations.push_back({WritingNameFor(files, parsed.labels), "the labels"});
  if (parsed.preview) destinations.push_back({*parsed.preview, "the preview"});
  return destinations;
}

// The first file the call reads that one it writes would replace (a script named like its
// Gerber file, labels named like the aperture table), found by what the names refer to.
std::optional<std::pair<std::string, std::string>> InputOverwritten(
    FileSystem& files, const Arguments& parsed, const std::vector<std::string>& script_paths) {
  std::vector<std::pair<FileIdentity, std::string>> inputs;
  std::vector<std::string> names = parsed.gerbers;
  if (parsed.apertures) names.push_back(*parsed.apertures);
  for (const std::string& name : names) {
    if (const std::optional<FileIdentity> identity = files.Identify(name)) {
      inputs.emplace_back(*identity, name);
    }
  }
  for (const Destination& destination : Destinations(files, parsed, script_paths)) {
    const std::optional<FileIdentity> identity = files.Identify(destination.path);
    if (!identity) continue;
    for (const auto& [input, name] : inputs) {
      if (input == *identity) return std::make_pair(name, destination.what);
    }
  }
  return std::nullopt;
}

// The picture of the scripts written, and of the labels, as `vortaniq preview` draws them.
bool WritePreview(preview::PreviewFiles& files, const std::string& svg,
                  const std::vector<std::string>& scripts, std::FILE* errors) {
  preview::PreviewWriter writer(files);
  for (const std::string& script : scripts) {
    const preview::FilePtr input = files.OpenForReading(script);
    if (!input || !writer.FeedScript(input.get())) {
      std::fprintf(errors, "vortaniq: %s: cannot be read for the preview\n",
                   Printable(script).c_str());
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

ExitStatus Convert(const Arguments& parsed, FileSystem& files, preview::PreviewFiles& preview_files,
                   std::FILE* errors) {
  QuietConsole console;
  Channels channels(files);
  Platform platform{console, files, channels};
  ProgramState state;
  LoadErrorMessages(state);
  for (const std::string& gerber : parsed.gerbers) {
    if (!files.Identify(gerber)) {
      std::fprintf(errors, "vortaniq: %s: no such file\n", Printable(gerber).c_str());
      return ExitStatus::kUsage;
    }
  }
  ConversionOptions options = parsed.conversion;
  if (parsed.apertures && !files.Identify(*parsed.apertures)) {
    std::fprintf(errors, "vortaniq: %s: no such file\n", Printable(*parsed.apertures).c_str());
    return ExitStatus::kUsage;
  }
  std::vector<std::string> script_paths = ScriptNames(parsed.gerbers);
  if (parsed.output) script_paths = {*parsed.output};
  if (const auto overwritten = InputOverwritten(files, parsed, script_paths)) {
    std::fprintf(errors, "vortaniq: %s: an input file, which %s would replace; nothing converted\n",
                 Printable(overwritten->first).c_str(), Printable(overwritten->second).c_str());
    return ExitStatus::kUsage;
  }
  if (parsed.apertures) {
    try {
      ReadApertureTable(state, platform, parsed);
    } catch (const NumberedError& error) {
      channels.CloseAllQuietly();
      std::fprintf(errors, "vortaniq: %s: the aperture table cannot be read: %s\n",
                   Printable(*parsed.apertures).c_str(),
                   ErrorDescription(state, error.number()).c_str());
      return ExitStatus::kFailure;
    } catch (const ProgramEnd&) {
      channels.CloseAllQuietly();
      // The reader stopped as the dialogue stops.
      std::fprintf(errors,
                   "vortaniq: %s: the aperture table cannot be taken: it holds unknown shapes, a "
                   "D-code beyond the table or a line the %s reader cannot take apart\n",
                   Printable(*parsed.apertures).c_str(),
                   std::string(parsed.system->system).c_str());
      return ExitStatus::kFailure;
    }
  }
  // Without --format the coordinates of an RS-274-D file are read as the dialogue reads them:
  // whole ten-thousandths of an inch, or what the aperture table declares.
  if (parsed.format || parsed.units || parsed.zeros) {
    ApplyFormat(parsed, options.reader);
  } else {
    options.reader.inch_divisor = static_cast<double>(state.CoordDivisor);
  }
  bool all_converted = true;
  std::vector<std::string> written;
  for (std::size_t i = 0; i < parsed.gerbers.size(); ++i) {
    const std::string& gerber = parsed.gerbers[i];
    ConversionJob job;
    job.gerber_path = gerber;
    job.script_path = script_paths[i];
    job.gerber_name = CommentText(gerber);
    job.script_name = CommentText(BaseName(job.script_path));
    const std::string shown = Printable(gerber);
    const ConversionResult result =
        ConvertGerberFile(state, platform, options, job,
                          [&](int line, std::string_view text, std::string_view message) {
                            std::fprintf(errors, "vortaniq: %s:%d: %s: %s\n", shown.c_str(), line,
                                         Printable(message).c_str(), Printable(text).c_str());
                          });
    if (!result.converted) {
      all_converted = false;
      std::fprintf(errors, "vortaniq: %s: not converted: %s\n", shown.c_str(),
                   Printable(result.failure).c_str());
      continue;
    }
    if (result.counts.clear_objects_left_out > 0) {
      std::fprintf(errors,
                   "vortaniq: %s: %ld objects of clear polarity not drawn (give --clear-layer)\n",
                   shown.c_str(), result.counts.clear_objects_left_out);
    }
    if (result.counts.labels_left_out > 0) {
      std::fprintf(errors, "vortaniq: %s: %s not written: %s holds %d at most\n", shown.c_str(),
                   Plural(result.counts.labels_left_out, "label", "labels").c_str(),
                   Printable(parsed.labels).c_str(), ProgramState::kLastLabel);
    }
    written.push_back(job.script_path);
    if (!parsed.quiet) PrintSummary(errors, gerber, job.script_path, result.counts);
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
                 ErrorDescription(state, error.number()).c_str());
    return ExitStatus::kFailure;
  }
  if (parsed.preview) {
    written.push_back(parsed.labels);
    if (!WritePreview(preview_files, *parsed.preview, written, errors)) {
      return ExitStatus::kFailure;
    }
  }
  return all_converted ? ExitStatus::kNormal : ExitStatus::kFailure;
}

}  // namespace

ExitStatus RunConvertCommand(std::span<const std::string_view> arguments, FileSystem& files,
                             std::FILE* output, std::FILE* errors) {
  preview::StdPreviewFiles preview_files;
  return RunConvertCommand(arguments, files, preview_files, output, errors);
}

ExitStatus RunConvertCommand(std::span<const std::string_view> arguments, FileSystem& files,
                             preview::PreviewFiles& preview_files, std::FILE* output,
                             std::FILE* errors) {
  try {
    const Arguments parsed = ParseArguments(arguments);
    if (parsed.help) {
      std::fputs(kHelp, output);
      return ExitStatus::kNormal;
    }
    if (parsed.version) {
      std::fprintf(output, "vortaniq %s\n", kVersion);
      return ExitStatus::kNormal;
    }
    if (parsed.gerbers.empty()) throw UsageError{"no Gerber file given"};
    if (parsed.output && parsed.gerbers.size() > 1) {
      throw UsageError{"--output takes one Gerber file only"};
    }
    return Convert(parsed, files, preview_files, errors);
  } catch (const UsageError& error) {
    std::fprintf(errors, "vortaniq convert: %s (try --help)\n", Printable(error.message).c_str());
    return ExitStatus::kUsage;
  }
}

}  // namespace vortaniq
