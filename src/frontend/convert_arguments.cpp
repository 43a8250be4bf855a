#include "frontend/convert_arguments.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "cli/arguments.h"

namespace vortaniq {

const char kConvertHelp[] =
    "Usage: vortaniq convert [options] FILE-OR-FOLDER...\n"
    "Converts Gerber files (RS-274X, or RS-274-D with an aperture table) into EAGLE scripts,\n"
    "without a question, each on the EAGLE layer its attributes, name or content give.\n"
    "\n"
    "Options:\n"
    "  --apertures FILE     aperture table for the D-codes a file does not define itself\n"
    "  --system NAME        its format: eagle (default), tango, ariadne, pcad, lpkf\n"
    "  --layer PATTERN=N    files whose name matches the shell pattern go onto layer N\n"
    "  --list               print each file's layer and how it was found; write nothing\n"
    "  --wire-layer N       traces of a file nothing identifies, 1 to 255 (default 1)\n"
    "  --flash-layer N      its flashes, 1 to 255 (default 101)\n"
    "  --clear-layer N      layer for clear objects (default: cut out of dark ones)\n"
    "  --signal-names       wires get the signal name 'SS$xxx'\n"
    "  --output FILE        the script (only with one GERBER; default GBR-<extension>.SCR)\n"
    "  --labels FILE        the label script of all files (default TX.SCR)\n"
    "  --board FILE         the script of the whole board (default BOARD.SCR)\n"
    "  --format I.D         coordinate digits of RS-274-D files (default 2.4)\n"
    "  --units inch|mm      their units (default inch)\n"
    "  --zeros leading|trailing  the zeros they leave out (default leading)\n"
    "  --drill-format F     drill files without a header: inch|mm, lz|tz, I.D, comma-separated\n"
    "                       (default inch,tz; 2.4 digits in inches, 3.3 in mm)\n"
    "  --preview FILE.svg   a picture of every script of the call and its labels\n"
    "  --quiet              no summary line per file\n"
    "  --help, --version\n"
    "\n"
    "A zip archive gives every file it holds, read in place. A drill file's holes become vias\n"
    "(on 44 Drills) or, non-plated (45 Holes), holes; its slots wires on 46 Milling.\n"
    "A folder gives its files that hold Gerber or Excellon data, by name. Several files get\n"
    "scripts named GBR-<whole name, points as dashes>.SCR, and the board script, which holds\n"
    "them all in the board's stack order with the labels. A file's own %FS and %MO always win\n"
    "over --format, --units and --zeros. Lines that cannot be used are warned about on\n"
    "standard error with file and line number; the conversion goes on. Scripts are written\n"
    "under a temporary name and renamed when complete (a device such as /dev/null is written\n"
    "in place); no input file is changed.\n"
    "Exit status: 0 every file converted, 1 any could not be, 2 bad arguments or a missing file.\n";

namespace {

using cli::UsageError;

// A layer from 1 to 255, or nothing.
std::optional<int> LayerNumber(std::string_view value) {
  int number = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, number);
  if (error != std::errc() || stop != end || number < 1 || number > 255) return std::nullopt;
  return number;
}

cli::Option Layer(std::string_view name, std::int16_t& layer) {
  return {name, "", cli::Takes::kValue, [name, &layer](std::string_view value) {
            const std::optional<int> number = LayerNumber(value);
            if (!number) {
              throw UsageError{std::string(name) + " takes a layer from 1 to 255, not '" +
                               std::string(value) + "'"};
            }
            layer = static_cast<std::int16_t>(*number);
          }};
}

// "*.gbo=22": the pattern before the last "=", the layer after it.
board::LayerChoice LayerChoice(std::string_view value) {
  const std::size_t equals = value.rfind('=');
  const std::optional<int> number =
      equals == std::string_view::npos ? std::nullopt : LayerNumber(value.substr(equals + 1));
  if (!number || equals == 0) {
    throw UsageError{"--layer takes NAME-OR-PATTERN=N, N from 1 to 255, not '" +
                     std::string(value) + "'"};
  }
  return {std::string(value.substr(0, equals)), *number};
}

const ApertureReader& System(std::string_view name) {
  std::string names;
  for (const ApertureReader& reader : kApertureReaders) {
    if (reader.system == name) return reader;
    names += names.empty() ? "" : ", ";
    names += reader.system;
  }
  throw UsageError{"--system is one of " + names};
}

// "2.4": the integer and decimal digits of a coordinate, each 1 to 6.
std::optional<std::pair<int, int>> DigitsNamed(std::string_view text) {
  auto digit = [](char c) { return c >= '1' && c <= '6'; };
  if (text.size() != 3 || text[1] != '.' || !digit(text[0]) || !digit(text[2])) {
    return std::nullopt;
  }
  return std::pair{text[0] - '0', text[2] - '0'};
}

void TakeDigits(std::string_view text, rs274x::CoordinateFormat& format) {
  const std::optional<std::pair<int, int>> digits = DigitsNamed(text);
  if (!digits) throw UsageError{"--format takes I.D, digits 1 to 6 (for example 2.4)"};
  format.integer_digits = digits->first;
  format.decimal_digits = digits->second;
}

// "inch,tz,2.4": the parts in any order, each at most once; what is left out keeps its default.
excellon::DrillFormat DrillFormatNamed(std::string_view text) {
  const std::string whole(text);
  excellon::DrillFormat format;
  bool units = false;
  bool zeros = false;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    const std::optional<std::pair<int, int>> digits = DigitsNamed(part);
    if (!units && (part == "inch" || part == "mm")) {
      units = true;
      format.units = part == "inch" ? excellon::Units::kInch : excellon::Units::kMillimetre;
    } else if (!zeros && (part == "lz" || part == "tz")) {
      zeros = true;
      format.zeros = part == "lz" ? excellon::Zeros::kLeading : excellon::Zeros::kTrailing;
    } else if (!format.digits && digits) {
      format.digits = excellon::Digits{digits->first, digits->second};
    } else {
      throw UsageError{
          "--drill-format takes inch or mm, lz or tz and I.D (digits 1 to 6), separated by "
          "commas, not '" +
          whole + "'"};
    }
    if (comma == std::string_view::npos) return format;
    text.remove_prefix(comma + 1);
  }
}

rs274x::Units UnitsNamed(std::string_view name) {
  if (name == "inch") return rs274x::Units::kInch;
  if (name == "mm") return rs274x::Units::kMillimetre;
  throw UsageError{"--units is inch or mm"};
}

rs274x::ZeroOmission ZerosNamed(std::string_view name) {
  if (name == "leading") return rs274x::ZeroOmission::kLeading;
  if (name == "trailing") return rs274x::ZeroOmission::kTrailing;
  throw UsageError{"--zeros is leading or trailing"};
}

}  // namespace

ConvertArguments ParseConvertArguments(std::span<const std::string_view> arguments) {
  ConvertArguments parsed;
  ConversionOptions& conversion = parsed.conversion;
  auto format = [&parsed]() -> rs274x::CoordinateFormat& {
    return parsed.rs274d_format ? *parsed.rs274d_format : parsed.rs274d_format.emplace();
  };
  const cli::Option options[] = {
      cli::Text("--apertures", "", parsed.apertures),
      {"--system", "", cli::Takes::kValue,
       [&parsed](std::string_view name) { parsed.system = &System(name); }},
      Layer("--wire-layer", conversion.wire_layer),
      Layer("--flash-layer", conversion.flash_layer),
      Layer("--clear-layer", conversion.clear_layer),
      cli::Flag("--signal-names", "", conversion.signal_names),
      cli::Text("--output", "-o", parsed.output),
      cli::Text("--labels", "", parsed.labels),
      {"--format", "", cli::Takes::kValue,
       [&format](std::string_view text) { TakeDigits(text, format()); }},
      {"--units", "", cli::Takes::kValue,
       [&format](std::string_view name) { format().units = UnitsNamed(name); }},
      {"--zeros", "", cli::Takes::kValue,
       [&format](std::string_view name) { format().zeros = ZerosNamed(name); }},
      {"--drill-format", "", cli::Takes::kValue,
       [&conversion](std::string_view text) {
         conversion.drill_reader.format = DrillFormatNamed(text);
       }},
      cli::Text("--preview", "", parsed.preview),
      {"--layer", "", cli::Takes::kValue,
       [&parsed](std::string_view value) { parsed.layer_choices.push_back(LayerChoice(value)); }},
      cli::Text("--board", "", parsed.board),
      cli::Flag("--list", "", parsed.list),
      cli::Flag("--quiet", "", parsed.quiet),
      cli::Flag("--help", "-h", parsed.help),
      cli::Flag("--version", "", parsed.version),
  };
  parsed.gerbers = cli::ParseArguments(arguments, options);
  if (parsed.help || parsed.version) return parsed;
  if (parsed.gerbers.empty()) throw UsageError{"no Gerber file given"};
  if (parsed.output && parsed.gerbers.size() > 1) {
    throw UsageError{"--output takes one Gerber file only"};
  }
  return parsed;
}

}  // namespace vortaniq
