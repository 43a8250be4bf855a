// pixel_check [--dpi N] [--diff FILE.png] [--work DIR] [--reference FILE] GERBER
//
// Converts one Gerber file, and holds the preview's picture of the script against gerbv's
// picture of the file (pixel_check.h says how), or of the reference file: another writing of
// the same image, for a file that gerbv misdraws. Prints one line of tab-separated fields:
//   file, pixels compared, pixels differing beyond one pixel of an edge, verdict
// where the verdict is "same", "thin" (the pictures differ only by lines and dots one pixel wide,
// as gerbv's rounding leaves them: copper_mask.h), "differs", "empty" (the same, with no copper in
// either picture) or "skipped: <reason>" (a file the converter does not take, or a program
// missing). --diff writes the difference picture (difference_png.h);
// --work keeps the scripts and pictures in DIR (by default a temporary directory, removed).
// Exit status: 0 same or thin, 1 differs, 2 bad arguments, 3 skipped. scripts/pixel-check runs it
// over gerbv's examples. A program rather than a script: it shares the PNG decoder and the running
// of programs with the tests, which run the same check in-process.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pixels/pixel_check.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vortaniq::pixels::PixelCheckOptions;
using vortaniq::pixels::PixelCheckResult;

int Usage() {
  std::fputs(
      "usage: pixel_check [--dpi N] [--diff FILE.png] [--work DIR] [--reference FILE] GERBER\n",
      stderr);
  return 2;
}

int Report(const std::string& file, const PixelCheckResult& result) {
  if (!result.checked) {
    std::printf("%s\t-\t-\tskipped: %s\n", file.c_str(), result.reason.c_str());
    return 3;
  }
  const bool same = result.differing == 0;
  const bool thin = !same && result.differing == result.thin;
  // Two empty pictures agree, and show nothing about the drawing.
  const bool empty = result.reference_copper == 0 && result.drawn_copper == 0;
  const char* verdict = thin ? "thin" : !same ? "differs" : (empty ? "empty" : "same");
  std::printf("%s\t%lld\t%lld\t%s\n", file.c_str(), static_cast<long long>(result.compared),
              static_cast<long long>(result.differing), verdict);
  return same || thin ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  PixelCheckOptions options;
  std::optional<std::string> gerber;  // as given, for the report
  fs::path reference;                 // gerbv's picture is of this file, when given
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (argument == "--dpi" && has_value) {
      const std::string_view value = argv[++i];
      const auto [end, error] =
          std::from_chars(value.data(), value.data() + value.size(), options.dpi);
      if (error != std::errc() || end != value.data() + value.size() || options.dpi <= 0) {
        return Usage();
      }
    } else if (argument == "--diff" && has_value) {
      options.diff = fs::absolute(argv[++i]);
    } else if (argument == "--work" && has_value) {
      options.work = fs::absolute(argv[++i]);
    } else if (argument == "--reference" && has_value) {
      reference = fs::absolute(argv[++i]);
    } else if (!argument.starts_with("--") && !gerber) {
      gerber = std::string(argument);
    } else {
      return Usage();
    }
  }
  if (!gerber) return Usage();
  const std::string missing = vortaniq::pixels::MissingProgram();
  if (!missing.empty()) {
    PixelCheckResult result;
    result.reason = missing + " is not installed (scripts/install-deps)";
    return Report(*gerber, result);
  }
  const fs::path file = fs::absolute(*gerber);  // before the scratch directory becomes current
  std::unique_ptr<vortaniq::testing::TempDir> scratch;
  if (options.work.empty()) {
    scratch = std::make_unique<vortaniq::testing::TempDir>();
    options.work = scratch->path();
  }
  return Report(
      *gerber, vortaniq::pixels::CheckPreview(file, reference.empty() ? file : reference, options));
}
