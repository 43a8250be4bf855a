#include "preview/preview_command.h"

#include <string>
#include <vector>

#include "platform/error_text.h"
#include "platform/numbered_error.h"
#include "preview/preview_writer.h"

namespace vortaniq::preview {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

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

bool Parse(std::span<const std::string_view> args, Arguments& parsed, std::FILE* err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
    } else if (arg == "--output" || arg == "-o") {
      if (i + 1 == args.size()) {
        std::fprintf(err, "vortaniq preview: %.*s needs a file name\n",
                     static_cast<int>(arg.size()), arg.data());
        return false;
      }
      parsed.output = args[++i];
    } else if (arg.starts_with("--output=")) {
      parsed.output = arg.substr(9);
    } else if (arg.size() > 1 && arg.front() == '-') {
      std::fprintf(err, "vortaniq preview: unknown option %.*s\n", static_cast<int>(arg.size()),
                   arg.data());
      return false;
    } else {
      parsed.scripts.emplace_back(arg);
    }
  }
  if (!parsed.help && parsed.scripts.empty()) {
    std::fputs("vortaniq preview: no script given\n", err);
    return false;
  }
  if (!parsed.help && parsed.output.empty() && !parsed.scripts.empty()) {
    parsed.output = parsed.scripts.front();
    const std::size_t slash = parsed.output.rfind('/');
    const std::size_t dot = parsed.output.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) {
      parsed.output.resize(dot);
    }
    parsed.output += ".svg";
  }
  return true;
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

int RunPreviewCommand(std::span<const std::string_view> args, FileSystem& files, std::FILE* out,
                      std::FILE* err) {
  Arguments parsed;
  if (!Parse(args, parsed, err)) {
    std::fputs(kUsage, err);
    return kBadArguments;
  }
  if (parsed.help) {
    std::fputs(kUsage, out);
    return kDone;
  }
  PreviewWriter writer(files);
  for (const std::string& script : parsed.scripts) {
    if (!FeedScript(writer, script, err)) return kFailed;
  }
  writer.ReportNotDrawn(err);
  if (!writer.Finish(parsed.output)) {
    std::fprintf(err, "vortaniq preview: %s\n", writer.Error().c_str());
    return kFailed;
  }
  std::fprintf(out, "wrote %s\n", parsed.output.c_str());
  return kDone;
}

}  // namespace vortaniq::preview
