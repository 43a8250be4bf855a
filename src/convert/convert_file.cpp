#include "convert/convert_file.h"

#include <string>
#include <string_view>

#include "convert/clear_polarity.h"
#include "convert/file_kind.h"
#include "convert/script_plotter.h"
#include "dialogue/error_reporting.h"
#include "gerber/script_frame.h"
#include "platform/ascii.h"
#include "platform/channels.h"
#include "platform/error_text.h"
#include "platform/numbered_error.h"
#include "platform/program_end.h"
#include "platform/staged_file.h"
#include "rs274x/gerber_limit_error.h"
#include "rs274x/gerber_reader.h"

namespace vortaniq {
namespace {

// Feeds the Gerber file to the reader as it comes from channel 1. A Ctrl-Z ends the file, as
// it does for the dialogue: what stands behind it is never read.
void ReadWhole(InputChannel& input, rs274x::GerberReader& reader, std::uint64_t& bytes_read,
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

// One reading of the whole Gerber file into a fresh script: its header, the plot events through
// `router` (none: every object written), from the first clear object on when
// `from_first_clear`. Fills in the result's
// failure when the file is no Gerber file, and its counts.
void ReadIntoScript(ProgramState& state, Platform& platform, const ConversionOptions& options,
                    const ConversionJob& job, const std::string& script_name,
                    const WarningPrinter& warn, ObjectRouter* router, bool from_first_clear,
                    ConversionResult& result) {
  Channels& channels = platform.channels;
  StartFile(state, options, job);
  channels.OpenInput(kInputChannel, job.gerber_path);
  channels.OpenOutput(kOutputChannel, script_name);
  WriteHeader(state, channels.Output(kOutputChannel));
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
  ReadWhole(channels.Input(kInputChannel), reader, bytes_read, opening);
  // A file that is no Gerber file at all (a drill file, a text) is not passed off as an empty
  // layer; an empty file is one.
  if (!plotter.ReadAsGerber() && plotter.counts().warnings > 0) {
    result.failure = WhyNotGerber(opening);
  }
  result.counts = plotter.counts();
}

}  // namespace

ConversionResult ConvertGerberFile(ProgramState& state, Platform& platform,
                                   const ConversionOptions& options, const ConversionJob& job,
                                   const WarningPrinter& warn) {
  ConversionResult result;
  Channels& channels = platform.channels;
  StagedFile script_file(platform.files, job.script_path);
  const float labels_before = state.LabelCount;
  const long left_out_before = state.LabelsLeftOut;
  StartFile(state, options, job);
  try {
    // Clear objects given a layer of their own are drawn there, as the dark ones; else the
    // survey finds whether the file has any.
    ClearObjectSurvey survey;
    const bool cut_clear = options.clear_layer == 0;
    ReadIntoScript(
        state, platform, options, job, script_file.writing_name(),
        [&](int line, std::string_view text, std::string_view message) {
          if (!survey.MetClearObject()) warn(line, text, message);
        },
        cut_clear ? &survey : nullptr, true, result);
    if (survey.MetClearObject() && result.failure.empty()) {
      // The script so far is written anew, with the dark objects that clear ones cut.
      channels.Close(kInputChannel);
      channels.Close(kOutputChannel);
      state.LabelCount = labels_before;
      state.LabelsLeftOut = left_out_before;
      ClearPolarityImage image(survey.TakeClearObjects(), survey.FirstClearPlace());
      ReadIntoScript(
          state, platform, options, job, script_file.writing_name(),
          [&](int line, std::string_view text, std::string_view message) {
            if (image.PastFirstClearObject()) warn(line, text, message);
          },
          &image, false, result);
    }
    if (result.failure.empty()) {
      WriteTrailer(state, channels.Output(kOutputChannel));
      channels.Close(kInputChannel);
      channels.Close(kOutputChannel);
      script_file.Commit();
      result.converted = true;
    }
  } catch (const rs274x::GerberLimitError& limit) {
    result.failure = limit.what();
  } catch (const NumberedError& error) {
    result.failure = ErrorDescription(error.number());
  } catch (const ProgramEnd& end) {
    // A writer of the dialogue that cannot go on says why.
    result.failure = end.reason;
  }
  if (!result.converted) {
    channels.CloseAllQuietly();
    script_file.Discard();
    // The labels of a failed file are not written.
    state.LabelCount = labels_before;
    state.LabelsLeftOut = left_out_before;
  }
  result.counts.labels = static_cast<long>(state.LabelCount - labels_before);
  result.counts.labels_left_out = state.LabelsLeftOut - left_out_before;
  return result;
}

}  // namespace vortaniq
