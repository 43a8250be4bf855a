#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "digits/digit_run.h"
#include "digits/powers_of_ten.h"
#include "rs274x/gerber_limit_error.h"
#include "rs274x/limits.h"
#include "rs274x/plotting.h"
#include "rs274x/reader_state.h"

// Data blocks: "G01X1000Y-200D01*", "G54D10*", "M02*".
namespace vortaniq::rs274x {
namespace {

using digits::DigitRun;
using digits::EightDigits;
using digits::IsDigit;

// A coordinate of more digits ends the reading: 18 of them fit the 64-bit value.
constexpr int kMaxDigits = 18;
constexpr const auto& kPowers = digits::kPowersOfTen<std::int64_t>;
static_assert(kPowers.size() > kMaxDigits);

// What the usual block may read from its start on: "X", "Y" and their signs, ten digits and the
// byte after them each, "D01" and "*" (28 bytes), and the three bytes of a line end after it
// (CR LF and the next byte).
constexpr std::ptrdiff_t kUsualBlockRoom = 32;

// The digits of a G, D, M or N code.
bool ReadCode(const char*& p, const char* end, int& code) {
  const char* start = p;
  int value = 0;
  while (p != end && IsDigit(*p) && p - start < 9) value = value * 10 + (*p++ - '0');
  if (p == start || (p != end && IsDigit(*p))) return false;
  code = value;
  return true;
}

// "D01", "D02" or "D03" at p (three bytes readable).
[[gnu::always_inline]] inline bool IsOperationCode(const char* p) {
  std::uint16_t letter_and_zero = 0;
  std::memcpy(&letter_and_zero, p, sizeof letter_and_zero);
  constexpr std::uint16_t kD0 =
      std::endian::native == std::endian::little ? 'D' | '0' << 8 : '0' | 'D' << 8;
  return letter_and_zero == kD0 && static_cast<unsigned char>(p[2] - '1') < 3;
}

// The usual coordinate, read inline: a sign and at most 10 digits that fit 32 bits, with no
// decimal point. False (p as it was) for anything else, which ReadCoordinate then takes. With
// Room::kAhead, the caller has made sure that kUsualBlockRoom bytes from the block's start are
// readable, and no byte is checked against end.
template <Room kRoom>
[[gnu::always_inline]] inline bool ReadPlainCoordinate(const char*& p, const char* end,
                                                       bool trailing_zeros, int total_digits,
                                                       std::int64_t& value) {
  constexpr bool kChecked = kRoom == Room::kChecked;
  constexpr int kMostDigits = 10;
  const char* q = p;
  const bool negative = (!kChecked || q != end) && *q == '-';
  if ((!kChecked || q != end) && (negative || *q == '+')) ++q;
  std::uint64_t magnitude = 0;
  int digits = 0;
  if (!kChecked || end - q > kMostDigits) {
    // Room for the digits and the byte after them: an eleventh digit is one too many.
    digits = EightDigits(q, magnitude);
    if (digits == 8) digits += DigitRun(q + 8, kMostDigits - 8 + 1, magnitude);
  } else {
    digits = DigitRun(q, static_cast<int>(end - q), magnitude);
  }
  if (digits == 0 || digits > kMostDigits) return false;
  q += digits;
  if ((!kChecked || q != end) && *q == '.') return false;
  auto v = static_cast<std::int64_t>(magnitude);
  if (trailing_zeros) [[unlikely]] {
    if (digits < total_digits) v *= kPowers[static_cast<std::size_t>(total_digits - digits)];
  }
  if (v > kMaxCoordinateInteger) return false;
  value = negative ? -v : v;
  p = q;
  return true;
}

}  // namespace

bool ReaderState::ReadCoordinate(const char*& p, const char* end, int total_digits,
                                 int decimal_digits, std::int64_t& value, int line,
                                 std::string_view text) {
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* const start = p;
  std::uint64_t magnitude = 0;
  const int digits =
      DigitRun(p, static_cast<int>(std::min<std::ptrdiff_t>(end - p, kMaxDigits)), magnitude);
  p += digits;
  // A 19th digit would overflow the value: told before it is taken.
  if (p != end && IsDigit(*p)) {
    throw GerberLimitError(line,
                           "coordinate of more than " + std::to_string(kMaxDigits) + " digits");
  }
  auto v = static_cast<std::int64_t>(magnitude);
  if (p != end && *p == '.') {
    // A decimal point, which coordinates should not have: the number is in the file's unit.
    const char* const number_start = start;
    ++p;
    while (p != end && IsDigit(*p)) ++p;
    double number = 0.0;
    const auto [number_end, ec] = std::from_chars(number_start, p, number);
    const double scaled =
        number * static_cast<double>(
                     kPowers[static_cast<std::size_t>(std::min(decimal_digits, kMaxDigits))]);
    if (ec != std::errc() || number_end != p || !(std::abs(scaled) <= INT32_MAX)) {
      if (ec == std::errc() && number_end == p) ThrowBeyond32Bits(line);
      Warn(line, text, "unreadable coordinate; the block is ignored");
      return false;
    }
    value = static_cast<std::int64_t>(std::llround(negative ? -scaled : scaled));
    return true;
  }
  if (digits == 0) {
    Warn(line, text, "coordinate letter without a number; the block is ignored");
    return false;
  }
  if (format_.zeros == ZeroOmission::kTrailing && digits < total_digits) {
    v *= kPowers[static_cast<std::size_t>(total_digits - digits)];
  }
  if (v > kMaxCoordinateInteger) ThrowBeyond32Bits(line);
  value = negative ? -v : v;
  return true;
}

void ReaderState::GCode(int code, int line, std::string_view text) {
  switch (code) {
    case 1:
      interpolation_ = Interpolation::kLinear;
      return;
    case 2:
      interpolation_ = Interpolation::kClockwise;
      return;
    case 3:
      interpolation_ = Interpolation::kCounterClockwise;
      return;
    case 10:
    case 11:
    case 12:
      interpolation_ = Interpolation::kLinear;
      Warn(line, text,
           "G" + std::to_string(code) +
               " (linear interpolation with a scale) is read as G01, unscaled");
      return;
    case 36:
      if (in_region_) CloseContour(line);
      in_region_ = true;
      return;
    case 37:
      if (!in_region_) {
        Warn(line, text, "G37 outside a region; ignored");
        return;
      }
      CloseContour(line);
      in_region_ = false;
      return;
    case 55:  // prepare for a flash: no effect
      return;
    case 70:
    case 71:
      format_.units = code == 70 ? Units::kInch : Units::kMillimetre;
      UpdateConversions();
      return;
    case 74:
      quadrant_ = QuadrantMode::kSingle;
      return;
    case 75:
      quadrant_ = QuadrantMode::kMulti;
      return;
    case 90:
    case 91:
      format_.notation = code == 90 ? Notation::kAbsolute : Notation::kIncremental;
      return;
    default:
      Warn(line, text, "unknown G code G" + std::to_string(code) + "; ignored");
      return;
  }
}

void ReaderState::SelectAperture(int dcode, bool via_g54, int line, std::string_view text) {
  operation_.dcode = dcode;
  operation_.aperture = table_.Find(dcode);
  if (operation_.aperture == nullptr && !table_.empty()) {
    Warn(line, text, "D" + std::to_string(dcode) + " is selected but not defined");
  }
  relay_.Select(dcode, via_g54, line);
}

void ReaderState::DCode(int code, BlockFields& fields, int line, std::string_view text) {
  if (fields.g54 || code >= 10) {
    SelectAperture(code, fields.g54, line, text);
  } else if (code >= 1 && code <= 3) {
    fields.op = code;
  } else {
    Warn(line, text, "unknown D code D" + std::to_string(code) + "; ignored");
  }
}

void ReaderState::DataBlock(std::string_view text, int line, bool terminated) {
  if (ended_) {
    // An M02 after the M00 that ended the file is the usual last block.
    if (text != "M02" && text != "M2") {
      WarnOnce(warned_after_end_, line, text, "data after the end of the file; ignored");
    }
    return;
  }
  if (!terminated) Warn(line, text, "block not ended by \"*\"; read as if it were");
  BlockFields fields;
  if (!ReadFields(text, line, fields)) return;
  Execute(fields, line, text);
}

const char* ReaderState::WholeDataBlocks(const char* p, const char* end, BlockScanner& scanner) {
  // No block read here ends the file, and at the end of the piece WholeDataBlock stops the run.
  if (ended_) return p;
  while (true) {
    const char* const after = WholeDataBlock(p, end, scanner.line());
    if (after == nullptr) return p;
    // The block had kUsualBlockRoom bytes: three at least are left after it.
    p = scanner.SkipBetweenWords<Room::kAhead>(after, end);
    if (scanner.in_extended()) return p;
  }
}

[[gnu::always_inline]] inline const char* ReaderState::WholeDataBlock(const char* p,
                                                                      const char* end, int line) {
  // A block near the end of the piece is left to the scanner, which gives it to DataBlock.
  if (end - p < kUsualBlockRoom) return nullptr;
  BlockFields fields;
  const char* const stop = ReadUsualFields(p, end, fields);
  if (stop == nullptr) return WholeSelection(p, end, line);
  if (*stop != '*') return nullptr;
  ExecuteOperation(fields, line, std::string_view(p, static_cast<std::size_t>(stop - p)));
  return stop + 1;
}

const char* ReaderState::WholeSelection(const char* p, const char* end, int line) {
  const char* q = p;
  const bool via_g54 = end - q > 3 && q[0] == 'G' && q[1] == '5' && q[2] == '4' && q[3] == 'D';
  if (via_g54) q += 3;
  if (q == end || *q != 'D') return nullptr;
  ++q;
  int code = 0;
  if (!ReadCode(q, end, code) || q == end || *q != '*' || !(via_g54 || code >= 10)) {
    return nullptr;
  }
  SelectAperture(code, via_g54, line, std::string_view(p, static_cast<std::size_t>(q - p)));
  return q + 1;
}

[[gnu::always_inline]] inline const char* ReaderState::ReadUsualFields(const char* p,
                                                                       const char* end,
                                                                       BlockFields& fields) const {
  const char* const start = p;
  const bool trailing = format_.zeros == ZeroOmission::kTrailing;
  if (*p == 'X') {
    ++p;
    if (!ReadPlainCoordinate<Room::kAhead>(p, end, trailing, x_digits_, fields.x)) return nullptr;
    fields.has_x = true;
  }
  if (*p == 'Y') {
    ++p;
    if (!ReadPlainCoordinate<Room::kAhead>(p, end, trailing, y_digits_, fields.y)) return nullptr;
    fields.has_y = true;
  }
  if (IsOperationCode(p)) {
    fields.op = p[2] - '0';
    p += 3;
  }
  return p == start ? nullptr : p;
}

bool ReaderState::ReadFields(std::string_view text, int line, BlockFields& fields) {
  const bool trailing = format_.zeros == ZeroOmission::kTrailing;
  const char* p = text.data();
  const char* const end = p + text.size();
  int code = 0;
  // A coordinate of the axis of X and I, or of Y and J, read and marked as given.
  const auto read_axis = [&](int digits, int decimal_digits, std::int64_t& value, bool& given) {
    if (!ReadPlainCoordinate<Room::kChecked>(p, end, trailing, digits, value) &&
        !ReadCoordinate(p, end, digits, decimal_digits, value, line, text)) {
      return false;
    }
    given = true;
    return true;
  };
  while (p != end) {
    const char letter = *p++;
    switch (letter) {
      case 'X':
        if (!read_axis(x_digits_, format_.decimal_digits, fields.x, fields.has_x)) return false;
        continue;
      case 'I':
        if (!read_axis(x_digits_, format_.decimal_digits, fields.i, fields.has_i)) return false;
        continue;
      case 'Y':
        if (!read_axis(y_digits_, y_decimal_digits_, fields.y, fields.has_y)) return false;
        continue;
      case 'J':
        if (!read_axis(y_digits_, y_decimal_digits_, fields.j, fields.has_j)) return false;
        continue;
      case ' ':
      case '\t':
        continue;
      default:
        break;
    }
    if (letter != 'G' && letter != 'D' && letter != 'M' && letter != 'N') {
      Warn(line, text, std::string("unknown character \"") + letter + "\"; the block is ignored");
      return false;
    }
    if (letter == 'N') {  // a sequence number, of any length
      while (p != end && IsDigit(*p)) ++p;
      continue;
    }
    if (!ReadCode(p, end, code)) {
      Warn(line, text, std::string(1, letter) + " without a number; the block is ignored");
      return false;
    }
    if (letter == 'G') {
      if (code == 4) break;  // a comment (or attribute) to the end of the block
      if (code == 54) {
        fields.g54 = true;
      } else {
        GCode(code, line, text);
      }
    } else if (letter == 'D') {
      DCode(code, fields, line, text);
    } else {
      fields.m = code;
    }
  }
  return true;
}

[[gnu::always_inline]] inline void ReaderState::ExecuteOperation(const BlockFields& fields,
                                                                 int line, std::string_view text) {
  const bool has_coordinates = fields.has_x || fields.has_y || fields.has_i || fields.has_j;
  if (fields.op == 0 && !has_coordinates) return;
  const bool op_in_block = fields.op != 0;
  int op = op_in_block ? fields.op : last_op_;
  if (op == 0) {
    WarnOnce(warned_modal_start_, line, text,
             "coordinates without a D code before any D01, D02 or D03; taken as D02");
    op = 2;
  }
  last_op_ = op;
  Plot(static_cast<OpCode>(op), op_in_block, fields, line, text);
}

void ReaderState::Execute(BlockFields& fields, int line, std::string_view text) {
  ExecuteOperation(fields, line, text);
  switch (fields.m) {
    case -1:
      return;
    case 0:
      End(EndReason::kM00, line, text);
      return;
    case 1:  // an optional stop: the plotter goes on with the next block
      return;
    case 2:
      End(EndReason::kM02, line, text);
      return;
    default:
      Warn(line, text, "unknown M code M" + std::to_string(fields.m) + "; ignored");
      return;
  }
}

}  // namespace vortaniq::rs274x
