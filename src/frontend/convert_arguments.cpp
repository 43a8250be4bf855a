#include "frontend/convert_arguments.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "cli/arguments.h"

namespace vortaniq {

const char kConvertHelp[] =
    "Usage: vortaniq convert [options] GERBER... [--drill DRILL]...\n"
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
    "  --output FILE        the script (only with one file; default GBR-<extension>.SCR)\n"
    "  --labels FILE        the label script of all files (default TX.SCR)\n"
    "  --format I.D         coordinate digits of RS-274-D files (default 2.4)\n"
    "  --units inch|mm      their units (default inch)\n"
    "  --zeros leading|trailing  the zeros they leave out (default leading)\n"
    "  --drill FILE         an Excellon drill file: holes as vias, slots on layer 46 Milling\n"
    "  --non-plated         the drill files' holes as holes (HOLE), not vias\n"
    "  --drill-format F     drill files without a header: inch|mm, lz|tz, I.D, comma-separated\n"
    "                       (default inch,tz; 2.4 digits in inches, 3.3 in mm)\n"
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

namespace {

using cli::UsageError;

cli::Option Layer(std::string_view name, std::int16_t& layer) {
  return {name, "", cli::Takes::kValue, [name, &layer](std::string_view value) {
            int number = 0;
            const char* end = value.data() + value.size();
            const auto [stop, error] = std::from_chars(value.data(), end, number);
            if (error != std::errc() || stop != end || number < 1 || number > 255) {
              throw UsageError{std::string(name) + " takes a layer from 1 to 255, not '" +
                               std::string(value) + "'"};
            }
            layer = static_cast<std::int16_t>(number);
          }};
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

rs274x::Units UnitsNamed(std::string_view name) {
  if (name == "inch") return rs274x::Units::kInch;
  if (name == "mm") return rs274x::Units::kMillimetre;
  throw UsageError{"--units is inch or mm"};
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

rs274x::ZeroOmission ZerosNamed(std::string_view name) {
  if (name == "leading") return rs274x::ZeroOmission::kLeading;
  if (name == "trailing") return rs274x::ZeroOmission::kTrailing;
  throw UsageError{"--zeros is leading or trailing"};
}

}  // namespace

std::vector<std::string> InputFiles(const ConvertArguments& parsed) {
  std::vector<std::string> files = parsed.gerbers;
  files.insert(files.end(), parsed.drills.begin(), parsed.drills.end());
  return files;
}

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
      {"--drill", "", cli::Takes::kValue,
       [&parsed](std::string_view file) { parsed.drills.emplace_back(file); }},
      {"--non-plated", "", cli::Takes::kNothing,
       [&conversion](std::string_view) { conversion.drills_plated = false; }},
      {"--drill-format", "", cli::Takes::kValue,
       [&conversion](std::string_view text) {
         conversion.drill_reader.format = DrillFormatNamed(text);
       }},
      cli::Text("--preview", "", parsed.preview),
      cli::Flag("--quiet", "", parsed.quiet),
      cli::Flag("--help", "-h", parsed.help),
      cli::Flag("--version", "", parsed.version),
  };
  parsed.gerbers = cli::ParseArguments(arguments, options);
  if (parsed.help || parsed.version) return parsed;
  if (parsed.gerbers.empty() && parsed.drills.empty()) throw UsageError{"no Gerber file given"};
  if (parsed.output && parsed.gerbers.size() + parsed.drills.size() > 1) {
    throw UsageError{"--output takes one Gerber file only"};
  }
  return parsed;
}

}  // namespace vortaniq
