#include "pixels/pixel_check.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "pixels/copper_mask.h"
#include "pixels/difference_png.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::pixels {
namespace {

namespace fs = std::filesystem;
using testing::BinaryRun;
using testing::RunProgram;
using testing::TempDir;

// The layers the converter draws on by default: wires on 1, flashes on 101. The label script
// writes on a layer of its own, which the check leaves out: labels are no copper.
constexpr int kWireLayer = 1;
constexpr int kFlashLayer = 101;
// A drill file's vias have their drills on 44 Drills (their copper, on 1 and 16, is no part of
// the drill file), holes on 45 Holes, slots on 46 Milling.
constexpr int kDrillsLayer = 44;
constexpr int kHolesLayer = 45;
constexpr int kMillingLayer = 46;
// A large board at 1000 dpi takes gerbv and rsvg-convert some ten seconds each.
constexpr std::chrono::seconds kAllowed{600};
// The widest picture cairo draws, for both programs.
constexpr int kMostPixels = 32767;

PixelCheckResult NotChecked(std::string reason) {
  PixelCheckResult result;
  result.reason = std::move(reason);
  return result;
}

// The last line a program wrote: its reason, when it failed.
std::string LastLine(std::string_view output) {
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
    output.remove_suffix(1);
  }
  const std::size_t start = output.rfind('\n');
  return std::string(start == std::string_view::npos ? output : output.substr(start + 1));
}

std::string Failure(std::string_view program, const BinaryRun& run) {
  if (run.hung) return std::string(program) + " did not finish";
  return std::string(program) + " failed (status " + std::to_string(run.exit_status) +
         "): " + LastLine(run.output);
}

bool WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// The file declares a negative image (%IPNEG).
bool DeclaresNegativeImage(const fs::path& gerber) {
  return TempDir::ReadFile(gerber).find("%IPNEG*%") != std::string::npos;
}

// gerbv paints a negative image dark over its whole picture, margins and all, though the image
// it frames (its export without a border) is the box of the file's objects, as the converter
// takes it: its picture is compared within the box of the converted picture's copper alone.
void KeepWithinCopperBox(CopperMask& picture, const CopperMask& within) {
  int left = within.width;
  int right = -1;
  int top = within.height;
  int bottom = -1;
  for (int y = 0; y < within.height; ++y) {
    for (int x = 0; x < within.width; ++x) {
      if (!within.At(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (x < left || x > right || y < top || y > bottom) picture.copper[picture.Index(x, y)] = 0;
    }
  }
}

bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string candidate =
        std::string(folders.substr(0, colon)) + "/" + std::string(program);
    if (access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return false;
}

// The copper of a picture, when it is a PNG of the window's size.
std::optional<CopperMask> MaskOfPicture(const fs::path& file, const PixelWindow& window) {
  std::optional<CopperMask> mask = MaskOfPng(TempDir::ReadFile(file));
  if (!mask || mask->width != window.width || mask->height != window.height) return std::nullopt;
  return mask;
}

// The layer the converter puts the file on, from `vortaniq convert --list` ("FILE<TAB>44<TAB>
// Drills<TAB>content"); 0 when it says none.
// A Gerber file's layers: where it was put, and the defaults of a file nothing identifies.
std::vector<int> CopperLayers(int listed_layer) {
  std::vector<int> layers = {kWireLayer, kFlashLayer};
  if (listed_layer != 0 && listed_layer != kWireLayer && listed_layer != kFlashLayer) {
    layers.push_back(listed_layer);
  }
  return layers;
}

int ListedLayer(const fs::path& work, const std::string& file) {
  const BinaryRun listed =
      RunProgram(work, VORTANIQ_BINARY, "", {"convert", "--list", file}, kAllowed);
  if (listed.exit_status != 0) return 0;
  const std::string line = LastLine(listed.output);
  const std::size_t first_tab = line.find('\t');
  if (first_tab == std::string::npos) return 0;
  const std::string_view field = std::string_view(line).substr(first_tab + 1);
  int layer = 0;
  std::from_chars(field.data(), field.data() + field.size(), layer);
  return layer;
}

}  // namespace

std::string MissingProgram() {
  if (!OnPath("gerbv")) return "gerbv";
  if (!OnPath("rsvg-convert")) return "rsvg-convert (librsvg2-bin)";
  return {};
}

PixelCheckResult CheckPreview(const fs::path& gerber, const fs::path& reference,
                              const PixelCheckOptions& options) {
  const fs::path& work = options.work;
  auto convert = [&](std::vector<std::string> input) {
    std::vector<std::string> arguments = {"convert",       "--quiet",
                                          "--wire-layer",  std::to_string(kWireLayer),
                                          "--flash-layer", std::to_string(kFlashLayer)};
    arguments.insert(arguments.end(), input.begin(), input.end());
    arguments.insert(arguments.end(),
                     {"--output", "check.scr", "--labels", "check.tx", "--preview", "preview.svg"});
    return RunProgram(work, VORTANIQ_BINARY, "", arguments, kAllowed);
  };
  const std::string file = fs::absolute(gerber).string();
  // A file the converter identifies goes onto its layer, its flashes with its traces; a drill
  // file's onto 44 Drills or 45 Holes.
  const int listed_layer = ListedLayer(work, file);
  const bool drill = listed_layer == kDrillsLayer || listed_layer == kHolesLayer;
  const BinaryRun converted = convert({file});
  if (converted.exit_status != 0) {
    // "vortaniq: FILE: not converted: not a Gerber file: ...": the reason alone.
    std::string reason = LastLine(converted.output);
    const std::size_t because = reason.find("not converted");
    return NotChecked(because == std::string::npos ? reason : reason.substr(because));
  }

  const std::string svg = TempDir::ReadFile(work / "preview.svg");
  const std::optional<PixelWindow> window = WindowOfPreview(svg, options.dpi);
  if (!window) return NotChecked("the preview has no view box");
  if (window->width > kMostPixels || window->height > kMostPixels) {
    return NotChecked("the picture would be " + std::to_string(window->width) + " x " +
                      std::to_string(window->height) + " pixels; take a lower dpi");
  }
  const std::optional<std::string> copper =
      CopperOnlySvg(svg, *window,
                    drill ? std::vector<int>{kDrillsLayer, kHolesLayer, kMillingLayer}
                          : CopperLayers(listed_layer));
  if (!copper) return NotChecked("the preview's layer groups cannot be read");
  if (!WriteFile(work / "copper.svg", *copper)) return NotChecked("copper.svg cannot be written");

  const BinaryRun rasterized = RunProgram(
      work, "rsvg-convert", "",
      {"--format=png", std::string("--output=") + kPreviewPicture, "copper.svg"}, kAllowed);
  if (rasterized.exit_status != 0) return NotChecked(Failure("rsvg-convert", rasterized));
  std::vector<std::string> gerbv_arguments = {"--export=png",
                                              std::string("--output=") + kGerbvPicture};
  for (std::string& argument : GerbvWindowArguments(*window)) {
    gerbv_arguments.push_back(std::move(argument));
  }
  gerbv_arguments.push_back(fs::absolute(reference).string());
  const BinaryRun drawn = RunProgram(work, "gerbv", "", gerbv_arguments, kAllowed);
  if (drawn.exit_status != 0) return NotChecked(Failure("gerbv", drawn));

  const std::optional<CopperMask> drawn_mask = MaskOfPicture(work / kPreviewPicture, *window);
  if (!drawn_mask) return NotChecked("rsvg-convert's picture is not of the window's size");
  std::optional<CopperMask> gerbv_mask = MaskOfPicture(work / kGerbvPicture, *window);
  if (!gerbv_mask) return NotChecked("gerbv's picture is not of the window's size");
  if (DeclaresNegativeImage(reference)) KeepWithinCopperBox(*gerbv_mask, *drawn_mask);

  const MaskComparison comparison = CompareMasks(*gerbv_mask, *drawn_mask);
  if (!options.diff.empty() &&
      !WriteFile(options.diff, DifferencePng(comparison, window->width, window->height))) {
    return NotChecked(options.diff.string() + " cannot be written");
  }
  PixelCheckResult result;
  result.checked = true;
  result.window = *window;
  result.compared = comparison.compared;
  result.differing = comparison.differing;
  result.within_tolerance = comparison.within_tolerance;
  result.thin = comparison.thin;
  result.reference_copper = gerbv_mask->CopperCount();
  result.drawn_copper = drawn_mask->CopperCount();
  return result;
}

}  // namespace vortaniq::pixels
