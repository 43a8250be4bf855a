#include "rs274x/reader_state.h"

#include <string>

#include "rs274x/aperture_transform.h"
#include "rs274x/limits.h"

namespace vortaniq::rs274x {

ReaderState::ReaderState(const ReaderOptions& options, PlotSink& sink)
    : options_(options),
      sink_(sink),
      warner_(sink),
      scanner_(*this),
      table_(warner_, options.curve_tolerance),
      relay_(sink),
      format_(options.format),
      y_integer_digits_(options.format.integer_digits),
      y_decimal_digits_(options.format.decimal_digits) {
  UpdateConversions();
}

void ReaderState::UpdateConversions() {
  const double divisor = format_given_ ? 0.0 : options_.inch_divisor;
  x_conversion_ = CoordinateConversion(format_.units, format_.decimal_digits, divisor);
  y_conversion_ = CoordinateConversion(format_.units, y_decimal_digits_, divisor);
  x_digits_ = format_.integer_digits + format_.decimal_digits;
  y_digits_ = y_integer_digits_ + y_decimal_digits_;
}

void ReaderState::UpdateApertureMatrix() {
  operation_.aperture_matrix =
      image_.linear().After(ApertureTransformMatrix(operation_.aperture_transform));
}

void ReaderState::OverlongWord(std::string_view start, int line) {
  Warn(line, start,
       "block longer than " + std::to_string(kMaxWordBytes / kMebibyte) + " MiB; skipped");
}

void ReaderState::End(EndReason reason, int line, std::string_view text) {
  if (in_region_) {
    Warn(line, text, "region not closed by G37 at the end of the file; closed");
    CloseContour(line);
    in_region_ = false;
  }
  if (relay_.repeating()) {
    if (reason != EndReason::kM02 && reason != EndReason::kEndOfInput) {
      Warn(line, text, "step and repeat block open at the end of the file; repeated");
    }
    relay_.EndRepeat();
  }
  ended_ = true;
  sink_.OnEnd(reason, line);
}

void ReaderState::Finish() {
  const bool open_extended = scanner_.Finish();
  if (ended_) return;
  if (open_extended) {
    Warn(scanner_.open_extended_line(), "", "extended command not closed by \"%\"");
    ExtendedEnd(scanner_.open_extended_line());
  }
  End(EndReason::kEndOfInput, scanner_.line(), "");
}

}  // namespace vortaniq::rs274x
