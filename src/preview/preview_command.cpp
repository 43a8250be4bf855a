#include "preview/preview_command.h"

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "platform/error_text.h"
#include "platform/numbered_error.h"
#include "preview/preview_writer.h"

namespace vortaniq::preview {
namespace {

constexpr char kUsage[] =
    "Usage: vortaniq preview SCRIPT... [--output FILE.svg]\n"
    "Draws what EAGLE would draw from the scripts, run one after the other, as one SVG picture\n"
    "(default: the first script's name with .svg). Commands the picture does not show are\n"
    "listed on standard error.\n";

struct Arguments {
  std::vector<std::string> scripts;
  std::string output;
  bool help = false;
};

// Throws cli::UsageError.
Arguments Parse(std::span<const std::string_view> args) {
  Arguments parsed;
  const cli::Option options[] = {cli::Text("--output", "-o", parsed.output),
                                 cli::Flag("--help", "-h", parsed.help)};
  parsed.scripts = cli::ParseArguments(args, options);
  if (parsed.help) return parsed;
  if (parsed.scripts.empty()) throw cli::UsageError{"no script given"};
  if (parsed.output.empty()) {
    parsed.output = parsed.scripts.front();
    const std::size_t slash = parsed.output.rfind('/');
    const std::size_t dot = parsed.output.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) {
      parsed.output.resize(dot);
    }
    parsed.output += ".svg";
  }
  return parsed;
}

bool FeedScript(PreviewWriter& writer, const std::string& name, std::FILE* err) {
  try {
    writer.FeedScript(name);
  } catch (const NumberedError& error) {
    std::fprintf(err, "vortaniq preview: cannot read %s: %s\n", name.c_str(),
                 ErrorDescription(error.number()).c_str());
    return false;
  }
  return true;
}

}  // namespace

ExitStatus RunPreviewCommand(std::span<const std::string_view> args, FileSystem& files,
                             std::FILE* out, std::FILE* err) {
  Arguments parsed;
  try {
    parsed = Parse(args);
  } catch (const cli::UsageError& error) {
    return cli::ReportUsageError(err, "preview", error.message);
  }
  if (parsed.help) {
    std::fputs(kUsage, out);
    return ExitStatus::kNormal;
  }
  PreviewWriter writer(files);
  for (const std::string& script : parsed.scripts) {
    if (!FeedScript(writer, script, err)) return ExitStatus::kFailure;
  }
  writer.ReportNotDrawn(err);
  if (!writer.Finish(parsed.output)) {
    std::fprintf(err, "vortaniq preview: %s\n", writer.Error().c_str());
    return ExitStatus::kFailure;
  }
  std::fprintf(out, "wrote %s\n", parsed.output.c_str());
  return ExitStatus::kNormal;
}

}  // namespace vortaniq::preview
