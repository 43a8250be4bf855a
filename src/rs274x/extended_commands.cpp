#include <cmath>
#include <string>

#include "digits/digit_run.h"
#include "rs274x/coordinate_conversion.h"
#include "rs274x/number_text.h"
#include "rs274x/reader_state.h"

// Extended commands: "%FSLAX24Y24*%", "%ADD10C,0.01*%", "%AMname*...*%", "%LPC*%", ...
namespace vortaniq::rs274x {
namespace {

using digits::IsDigit;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "A1.0B-2" read as letters with numbers; false when some part cannot be read. `take` gets
// each letter with its number.
template <typename Take>
bool ForEachLetterValue(std::string_view text, Take take) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char letter = text[pos++];
    if (!IsLetter(letter)) return false;
    const std::size_t start = pos;
    while (pos < text.size() && !IsLetter(text[pos])) ++pos;
    double value = 0.0;
    if (!ReadDecimal(text.substr(start, pos - start), value)) return false;
    if (!take(letter, value)) return false;
  }
  return true;
}

}  // namespace

void ReaderState::ExtendedWord(std::string_view text, int line, bool first, bool terminated) {
  if (ended_) {
    WarnOnce(warned_after_end_, line, text, "data after the end of the file; ignored");
    return;
  }
  if (first) {
    if (text.starts_with("AM")) {
      extended_ = ExtendedMode::kMacro;
      table_.BeginMacro(text.substr(2), line);
      return;
    }
    extended_ = ExtendedMode::kParameters;
  }
  if (extended_ == ExtendedMode::kMacro) {
    table_.MacroStatement(text, line);
    return;
  }
  if (!terminated) Warn(line, text, "extended command not ended by \"*\"; read as if it were");
  Parameter(text, line);
}

void ReaderState::ExtendedEnd(int /*line*/) {
  if (extended_ == ExtendedMode::kMacro) table_.EndMacro();
  extended_ = ExtendedMode::kNone;
}

void ReaderState::Parameter(std::string_view word, int line) {
  const std::string_view code = word.substr(0, 2);
  const std::string_view value = word.substr(code.size());
  if (code == "FS") {
    FormatStatement(word, line);
  } else if (code == "MO") {
    if (value == "IN" || value == "MM") {
      format_.units = value == "IN" ? Units::kInch : Units::kMillimetre;
      UpdateConversions();
    } else {
      Warn(line, word, "unknown unit; ignored");
    }
  } else if (code == "AD") {
    const ApertureShape* shape = table_.Define(word, line, format_.units);
    if (shape != nullptr) {
      if (shape->dcode == operation_.dcode) operation_.aperture = shape;
      sink_.OnApertureDefined(*shape);
    }
  } else if (code == "LP") {
    if (value == "D" || value == "C") {
      operation_.polarity = value == "D" ? Polarity::kDark : Polarity::kClear;
    } else {
      Warn(line, word, "unknown polarity; ignored");
    }
  } else if (code == "LM" || code == "LR" || code == "LS") {
    ApertureTransformParameter(word, line);
  } else if (code == "SR") {
    StepAndRepeat(word, line);
  } else if (code == "TF" || code == "TA" || code == "TO" || code == "TD") {
    // Attributes: they say what the objects are, not how they look.
  } else {
    ImageParameter(word, line);
  }
}

// "FSLAX24Y24": zeros (L, T; D as L), notation (A, I), older N, G, D, M digit counts, and the
// integer and decimal digits of X and Y.
void ReaderState::FormatStatement(std::string_view word, int line) {
  CoordinateFormat format = format_;
  int y_integer = y_integer_digits_;
  int y_decimal = y_decimal_digits_;
  bool have_x = false;
  bool have_y = false;
  bool readable = true;
  const auto digit = [&](std::size_t at) -> int {
    if (at >= word.size() || !IsDigit(word[at])) {
      readable = false;
      return 0;
    }
    return word[at] - '0';
  };
  for (std::size_t pos = 2; pos < word.size() && readable; ++pos) {
    switch (word[pos]) {
      case 'L':
        format.zeros = ZeroOmission::kLeading;
        break;
      case 'T':
        format.zeros = ZeroOmission::kTrailing;
        break;
      case 'A':
        format.notation = Notation::kAbsolute;
        break;
      case 'I':
        format.notation = Notation::kIncremental;
        break;
      case 'D':
        if (pos + 1 < word.size() && IsDigit(word[pos + 1])) {
          ++pos;  // a digit count of D codes
        } else {
          format.zeros = ZeroOmission::kLeading;
        }
        break;
      case 'N':
      case 'G':
      case 'M':
        digit(++pos);
        break;
      case 'X':
        format.integer_digits = digit(pos + 1);
        format.decimal_digits = digit(pos + 2);
        pos += 2;
        have_x = true;
        break;
      case 'Y':
        y_integer = digit(pos + 1);
        y_decimal = digit(pos + 2);
        pos += 2;
        have_y = true;
        break;
      case ' ':
        break;
      default:
        readable = false;
        break;
    }
  }
  if (!readable || !have_x) {
    Warn(line, word, "unreadable format statement; ignored");
    return;
  }
  if (!have_y) {
    y_integer = format.integer_digits;
    y_decimal = format.decimal_digits;
  }
  if (format.decimal_digits != y_decimal || format.integer_digits != y_integer) {
    Warn(line, word, "X and Y have different formats; each is read with its own");
  }
  format_ = format;
  y_integer_digits_ = y_integer;
  y_decimal_digits_ = y_decimal;
  format_given_ = true;
  UpdateConversions();
}

// "SRX3Y2I1.5J0.8": columns, rows, and the steps between them in the file's unit; "SR" alone
// (or one copy) ends the block.
void ReaderState::StepAndRepeat(std::string_view word, int line) {
  double columns = 1.0;
  double rows = 1.0;
  double column_step = 0.0;
  double row_step = 0.0;
  const bool readable = ForEachLetterValue(word.substr(2), [&](char letter, double value) {
    switch (letter) {
      case 'X':
        columns = value;
        return true;
      case 'Y':
        rows = value;
        return true;
      case 'I':
        column_step = value;
        return true;
      case 'J':
        row_step = value;
        return true;
      default:
        return false;
    }
  });
  if (!readable || columns < 1.0 || rows < 1.0 || columns != std::floor(columns) ||
      rows != std::floor(rows)) {
    Warn(line, word, "unreadable step and repeat; it ends the open block only");
    relay_.EndRepeat();
    return;
  }
  if (in_region_) CloseContour(line);
  relay_.EndRepeat();
  if (columns == 1.0 && rows == 1.0) return;
  // Beyond the copy limit either way; the relay names it.
  const auto count = [](double n) {
    return n > 1e12 ? std::int64_t{1'000'000'000'000} : static_cast<std::int64_t>(n);
  };
  const Point step_x = image_.linear().Apply({LengthToMils(column_step, format_.units), 0.0});
  const Point step_y = image_.linear().Apply({0.0, LengthToMils(row_step, format_.units)});
  relay_.BeginRepeat(count(columns), count(rows), step_x, step_y, line);
}

// %LMX, %LR45, %LS0.5.
void ReaderState::ApertureTransformParameter(std::string_view word, int line) {
  const std::string_view code = word.substr(0, 2);
  const std::string_view value = word.substr(2);
  if (code == "LM") {
    if (value == "N" || value == "X" || value == "Y" || value == "XY") {
      operation_.aperture_transform.mirror_x = value.find('X') != std::string_view::npos;
      operation_.aperture_transform.mirror_y = value.find('Y') != std::string_view::npos;
    } else {
      Warn(line, word, "unknown mirroring; ignored");
      return;
    }
  } else {
    double number = 0.0;
    if (!ReadDecimal(value, number) || (code == "LS" && !(number > 0.0))) {
      Warn(line, word, "unreadable aperture transform; ignored");
      return;
    }
    (code == "LR" ? operation_.aperture_transform.rotation : operation_.aperture_transform.scale) =
        number;
  }
  UpdateApertureMatrix();
}

// The image parameters of older files, and the commands that are read and passed over.
void ReaderState::ImageParameter(std::string_view word, int line) {
  const std::string_view code = word.substr(0, 2);
  const std::string_view value = word.substr(code.size());
  bool readable = true;
  if (code == "IP") {
    readable = value == "NEG" || value == "POS";
    if (readable) sink_.OnImagePolarity(value == "NEG", line);
  } else if (code == "AS") {
    readable = value == "AXBY" || value == "AYBX";
    if (readable) image_.SetAxesSwapped(value == "AYBX");
  } else if (code == "MI") {
    bool mirror_a = false;
    bool mirror_b = false;
    readable = ForEachLetterValue(value, [&](char letter, double v) {
      if (letter != 'A' && letter != 'B') return false;
      (letter == 'A' ? mirror_a : mirror_b) = v != 0.0;
      return true;
    });
    if (readable) image_.SetMirror(mirror_a, mirror_b);
  } else if (code == "SF") {
    double a = 1.0;
    double b = 1.0;
    readable = ForEachLetterValue(value, [&](char letter, double v) {
      if ((letter != 'A' && letter != 'B') || !(v > 0.0)) return false;
      (letter == 'A' ? a : b) = v;
      return true;
    });
    if (readable) image_.SetScale(a, b);
  } else if (code == "OF") {
    Point offset;
    readable = ForEachLetterValue(value, [&](char letter, double v) {
      if (letter != 'A' && letter != 'B') return false;
      (letter == 'A' ? offset.x : offset.y) = LengthToMils(v, format_.units);
      return true;
    });
    if (readable) image_.SetOffset(offset);
  } else if (code == "IR") {
    readable = value == "0" || value == "90" || value == "180" || value == "270";
    if (readable)
      image_.SetRotation(value == "0"     ? 0.0
                         : value == "90"  ? 90.0
                         : value == "180" ? 180.0
                                          : 270.0);
  } else if (code == "IN" || code == "LN") {
    Warn(line, word,
         code == "IN" ? "image name (deprecated); passed over"
                      : "level name (deprecated); passed over");
    return;
  } else if (code == "IJ" || code == "IO" || code == "KO" || code == "PF" || code == "IC" ||
             code == "SM" || code == "AA" || code == "AF" || code == "BD" || code == "DL") {
    Warn(line, word, "parameter " + std::string(code) + " is not used; ignored");
    return;
  } else {
    Warn(line, word, "unknown extended command; ignored");
    return;
  }
  if (!readable) {
    Warn(line, word, "unreadable " + std::string(code) + " parameter; ignored");
    return;
  }
  UpdateApertureMatrix();
}

}  // namespace vortaniq::rs274x
