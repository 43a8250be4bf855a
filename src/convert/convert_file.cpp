#include "convert/convert_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "convert/clear_polarity.h"
#include "convert/drill_plotter.h"
#include "convert/file_kind.h"
#include "convert/negative_image.h"
#include "convert/script_plotter.h"
#include "dialogue/error_reporting.h"
#include "excellon/drill_reader.h"
#include "gerber/script_frame.h"
#include "image/clipping_budget.h"
#include "platform/ascii.h"
#include "platform/channels.h"
#include "platform/error_text.h"
#include "platform/numbered_error.h"
#include "platform/program_end.h"
#include "platform/staged_file.h"
#include "platform/zip_archive.h"
#include "rs274x/gerber_limit_error.h"
#include "rs274x/gerber_reader.h"

namespace vortaniq {
namespace {

// Feeds a file to a reader (Gerber or drill) as it comes from channel 1, counting its bytes
// and keeping its opening. A Ctrl-Z ends the file, as it does for the dialogue: what stands
// behind it is never read.
template <typename Reader>
void ReadWhole(InputChannel& input, Reader& reader, std::uint64_t& bytes_read,
               std::string& opening) {
  while (input.Peek() != InputChannel::kEnd) {
    std::string_view bytes = input.Buffered();
    bytes = bytes.substr(0, bytes.find(kCtrlZ));
    bytes_read += bytes.size();
    if (opening.size() < kOpeningBytes) {
      opening.append(bytes.substr(0, kOpeningBytes - opening.size()));
    }
    reader.Feed(bytes);
    input.Skip(bytes.size());
  }
  reader.Finish();
}

void StartFile(ProgramState& state, const ConversionOptions& options, const ConversionJob& job) {
  state.GerberFile = job.gerber_name;
  state.ScriptFile = job.script_name;
  state.WireLayer = options.wire_layer;
  state.FlashLayer = options.flash_layer;
  state.SignalNames = options.signal_names ? 1 : 0;
  state.FahrBlende = 0;
  state.BlForm = 0;
  state.LastX = 0.0F;
  state.LastY = 0.0F;
  state.LeaveOutLabelsBeyondList = true;
}

// Runs `write` with the input file on channel 1 and the script's temporary file on channel 2,
// and puts the script into place when `write` finds no failure; otherwise, or when reading or
// writing fails, no script is left behind. `write` may start again: the input from its start,
// the script empty (its channels are then the new ones of channels 1 and 2).
template <typename Write>
ConversionResult WriteStaged(Platform& platform, const ConversionJob& job, Write write) {
  ConversionResult result;
  Channels& channels = platform.channels;
  StagedFile script_file(platform.files, job.script_path);
  try {
    const auto open = [&] {
      channels.OpenInput(kInputChannel, job.gerber_path);
      channels.OpenOutput(kOutputChannel, script_file.writing_name());
    };
    const std::function<void()> start_again = [&] {
      channels.Close(kInputChannel);
      channels.Close(kOutputChannel);
      open();
    };
    open();
    write(channels.Input(kInputChannel), channels.Output(kOutputChannel), result, start_again);
    if (result.failure.empty()) {
      channels.Close(kInputChannel);
      channels.Close(kOutputChannel);
      script_file.Commit();
      result.converted = true;
    }
  } catch (const rs274x::GerberLimitError& limit) {
    result.failure = limit.what();
  } catch (const ArchiveError& error) {
    // A file of a zip archive that cannot be unpacked, or unpacks beyond its bounds.
    result.failure = error.what();
  } catch (const NumberedError& error) {
    result.failure = ErrorDescription(error.number());
  } catch (const ProgramEnd& end) {
    // A writer of the dialogue that cannot go on says why.
    result.failure = end.reason;
  }
  if (!result.converted) {
    channels.CloseAllQuietly();
    script_file.Discard();
  }
  return result;
}

// One reading of the whole Gerber file into a fresh script: its header, the plot events through
// `router` (none: every object written), from the first clear object on when
// `from_first_clear`. Fills in the result's failure when the file is no Gerber file, and its
// counts. True when the file's image is negative.
bool ReadIntoScript(ProgramState& state, Platform& platform, const ConversionOptions& options,
                    InputChannel& input, OutputChannel& script, const WarningPrinter& warn,
                    ObjectRouter* router, bool from_first_clear, ConversionResult& result) {
  WriteHeader(state, script);
  ScriptPlotter plotter(state, platform, options, warn);
  if (from_first_clear) {
    plotter.RouteFromFirstClearObject(router);
  } else {
    plotter.RouteObjectsThrough(router);
  }
  rs274x::GerberReader reader(options.reader, plotter);
  plotter.LookUpAperturesWith([&reader](int dcode) { return reader.Aperture(dcode); });
  std::uint64_t bytes_read = 0;
  plotter.BoundScriptBy(&bytes_read);
  std::string opening;
  ReadWhole(input, reader, bytes_read, opening);
  // A file that is no Gerber file at all (a drill file, a text) is not passed off as an empty
  // layer; an empty file is one.
  if (!plotter.ReadAsGerber() && plotter.counts().warnings > 0) {
    result.failure = WhyNotGerber(opening);
    return false;
  }
  result.counts = plotter.counts();
  return plotter.NegativeImage();
}

}  // namespace

ConversionResult ConvertGerberFile(ProgramState& state, Platform& platform,
                                   const ConversionOptions& options, const ConversionJob& job,
                                   const WarningPrinter& warn) {
  const float labels_before = state.LabelCount;
  const long left_out_before = state.LabelsLeftOut;
  StartFile(state, options, job);
  ConversionResult result =
      WriteStaged(platform, job,
                  [&](InputChannel& input, OutputChannel& script, ConversionResult& written,
                      const std::function<void()>& start_again) {
                    // The clipping of both readings of the file is bounded together.
                    const image::ClippingBudget clipping;
                    // Clear objects given a layer of their own are drawn there, as the dark ones;
                    // else the survey finds whether the file has any.
                    ClearObjectSurvey survey;
                    const bool cut_clear = options.clear_layer == 0;
                    const bool negative = ReadIntoScript(
                        state, platform, options, input, script,
                        [&](int line, std::string_view text, std::string_view message) {
                          if (!survey.MetClearObject()) warn(line, text, message);
                        },
                        cut_clear ? &survey : nullptr, true, written);
                    // The script so far is written anew, by a second reading through `image`
                    // that tells the warnings the first one kept back: those from the object at
                    // `kept_back_from` on.
                    auto read_again = [&](ObjectRouter& image, std::size_t kept_back_from) {
                      start_again();
                      state.LabelCount = labels_before;
                      state.LabelsLeftOut = left_out_before;
                      StartFile(state, options, job);
                      ReadIntoScript(
                          state, platform, options, platform.channels.Input(kInputChannel),
                          platform.channels.Output(kOutputChannel),
                          [&](int line, std::string_view text, std::string_view message) {
                            if (image.PastObject(kept_back_from)) warn(line, text, message);
                          },
                          &image, false, written);
                    };
                    if (written.failure.empty() && negative) {
                      // The image is what the objects leave clear, and that alone is written.
                      const std::size_t kept_back_from =
                          survey.MetClearObject() ? survey.FirstClearPlace() : SIZE_MAX;
                      NegativeImage image;
                      read_again(image, kept_back_from);
                      // Clear objects are drawn in a negative image: none is left out.
                      written.counts.clear_objects_left_out = 0;
                    } else if (written.failure.empty() && survey.MetClearObject()) {
                      // With the dark objects that clear ones cut.
                      ClearPolarityImage image(survey.TakeClearObjects());
                      read_again(image, survey.FirstClearPlace());
                    }
                    if (written.failure.empty())
                      WriteTrailer(state, platform.channels.Output(kOutputChannel));
                  });
  if (!result.converted) {
    // The labels of a failed file are not written.
    state.LabelCount = labels_before;
    state.LabelsLeftOut = left_out_before;
  }
  result.counts.labels = static_cast<long>(state.LabelCount - labels_before);
  result.counts.labels_left_out = state.LabelsLeftOut - left_out_before;
  return result;
}

ConversionResult ConvertDrillFile(ProgramState& state, Platform& platform,
                                  const ConversionOptions& options, const ConversionJob& job,
                                  const WarningPrinter& warn) {
  state.GerberFile = job.gerber_name;
  state.ScriptFile = job.script_name;
  return WriteStaged(platform, job,
                     [&](InputChannel& input, OutputChannel& script, ConversionResult& written,
                         const std::function<void()>& /*start_again*/) {
                       DrillPlotter plotter(script, options.drills_plated, warn);
                       plotter.WriteHeader();
                       excellon::DrillReader reader(options.drill_reader, plotter);
                       std::uint64_t bytes_read = 0;
                       std::string opening;
                       ReadWhole(input, reader, bytes_read, opening);
                       // A file in which nothing could be read as drill data is no drill file; an
                       // empty file is one without holes.
                       if (!plotter.ReadAsDrill() && plotter.counts().warnings > 0) {
                         written.failure =
                             "not a drill file: nothing in it could be read as Excellon";
                         return;
                       }
                       WriteTrailer(state, script);
                       written.counts = plotter.counts();
                     });
}

}  // namespace vortaniq
