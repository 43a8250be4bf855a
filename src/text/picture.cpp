#include "text/picture.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/numbered_error.h"
#include "text/decimal_digits.h"

namespace vortaniq {

namespace {

constexpr int kMostFieldPositions = 24;
// Up to this many positions beyond the field the number is written in full behind the "%";
// a number wider still is written in exponent form.
constexpr int kMostMissingInFull = 4;

// Far too wide a number: the field's shape with an exponent, "% 15000.00E+06". The integer
// positions less one hold digits, the remaining one the sign position.
void AppendExponentOverflow(std::string& out, const Picture::Field& field, bool negative,
                            float magnitude) {
  int before_point = std::max(field.integer_positions - 1, 0);
  if (before_point + field.decimals == 0) before_point = 1;
  const decimal::SignificantDigits rounded = decimal::RoundToSignificant(
      decimal::SixteenDigitsOf(magnitude), before_point + field.decimals);
  out.push_back('%');
  out.push_back(negative ? '-' : ' ');
  out.append(rounded.digits, static_cast<std::size_t>(before_point));
  if (field.has_point) {
    out.push_back('.');
    out.append(rounded.digits + before_point, static_cast<std::size_t>(field.decimals));
  }
  const int exponent = rounded.exponent - before_point + 1;
  decimal::AppendExponentSuffix(out, exponent);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the two digits of a number below 100 at `p`.
void PutDigitPair(char* p, std::uint32_t pair) { std::memcpy(p, kDigitPairs + 2 * pair, 2); }

// Writes the last `count` digits of `value` backwards from `p`, two at a time; returns the new
// start and leaves the remaining digits in `value`.
char* LastDigitsBackwards(char* p, std::uint32_t& value, int count) {
  for (; count >= 2; count -= 2) {
    p -= 2;
    PutDigitPair(p, value % 100);
    value /= 100;
  }
  if (count == 1) {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return p;
}

// Writes all digits of `value` backwards from `p` (none for 0); returns the new start.
char* AllDigitsBackwards(char* p, std::uint32_t value) {
  for (; value >= 100; value /= 100) {
    p -= 2;
    PutDigitPair(p, value % 100);
  }
  if (value >= 10) {
    p -= 2;
    PutDigitPair(p, value);
  } else if (value != 0) {
    *--p = static_cast<char>('0' + value);
  }
  return p;
}

// Whether a whole number has at most `digits` digits.
bool FitsDigits(std::uint64_t value, int digits) {
  static constexpr std::uint64_t kLimits[] = {1ULL,
                                              10ULL,
                                              100ULL,
                                              1000ULL,
                                              10000ULL,
                                              100000ULL,
                                              1000000ULL,
                                              10000000ULL,
                                              100000000ULL,
                                              1000000000ULL,
                                              10000000000ULL,
                                              100000000000ULL,
                                              1000000000000ULL,
                                              10000000000000ULL,
                                              100000000000000ULL,
                                              1000000000000000ULL,
                                              10000000000000000ULL,
                                              100000000000000000ULL,
                                              1000000000000000000ULL,
                                              10000000000000000000ULL};
  if (digits >= static_cast<int>(std::size(kLimits))) return true;
  return value < kLimits[digits];
}

// The field's text, right-aligned over the blanks of its `width` bytes at `at`: the sign, the
// integer digits (or the "0" of a zero integer part, when there is room), the point and the
// decimals. `value` is the magnitude times 10^decimals, and fits the field.
void PutFieldDigits(char* at, std::uint32_t value, const Picture::Field& field, bool negative) {
  char* p = LastDigitsBackwards(at + field.width, value, field.decimals);
  if (field.has_point) *--p = '.';
  char* const integer_end = p;
  p = AllDigitsBackwards(p, value);
  if (p == integer_end && field.integer_positions > (negative ? 1 : 0)) *--p = '0';  // " 0.50"
  if (negative) *--p = '-';
}

// The common field, a finite magnitude below 10^9 with up to 8 decimals that fits the field,
// written over the field's blanks at `at`. False, with the field left as it was, for every other
// case. Scaled values beyond 32 bits, wider than any field the scripts have, take the general
// way too.
bool PutFittingNumericField(char* at, const Picture::Field& field, float value) {
  const bool negative = value < 0.0f;  // a negative zero is written as zero
  std::uint64_t rounded = 0;
  if (!decimal::ScaledRounded(std::fabs(value), field.decimals, rounded)) return false;
  if (rounded > UINT32_MAX) return false;
  const int room = field.integer_positions - (negative ? 1 : 0);
  if (room < 0 || !FitsDigits(rounded, room + field.decimals)) return false;  // the "%" forms
  PutFieldDigits(at, static_cast<std::uint32_t>(rounded), field, negative);
  return true;
}

void AppendNumericField(std::string& out, const Picture::Field& field, float value) {
  const bool negative = value < 0.0f;  // a negative zero is written as zero
  const float magnitude = std::fabs(value);
  if (!std::isfinite(value)) {
    out.push_back('%');
    if (negative) out.push_back('-');
    out.append(std::isnan(value) ? "NAN" : "INF");
    return;
  }
  decimal::FixedDigits digits;
  decimal::RoundToDecimals(magnitude, field.decimals, digits);
  const int needed = digits.integer_count + (negative ? 1 : 0);
  const int missing = needed - field.integer_positions;
  if (missing > kMostMissingInFull) {
    AppendExponentOverflow(out, field, negative, magnitude);
    return;
  }
  // At most 24 positions, or a "%" and 40 digits, a sign, a point and 23 decimals.
  char text[96];
  char* end = text;
  bool leading_zero = false;
  if (missing > 0) {
    *end++ = '%';
  } else {
    int blanks = -missing;
    // "     0.50": a zero integer part shows as "0" when there is room for it.
    if (digits.integer_count == 0 && blanks > 0) {
      leading_zero = true;
      --blanks;
    }
    end = std::fill_n(end, blanks, ' ');
  }
  if (negative) *end++ = '-';
  if (leading_zero) *end++ = '0';
  end = std::copy_n(digits.integer, digits.integer_count, end);
  if (field.has_point) {
    *end++ = '.';
    end = std::copy_n(digits.fraction, digits.fraction_count, end);
  }
  out.append(text, end);
}

void AppendTextField(std::string& out, const Picture::Field& field, std::string_view text) {
  const std::size_t width = static_cast<std::size_t>(field.width);
  const std::size_t shown = std::min(text.size(), width);
  out.append(text.substr(0, shown));
  out.append(width - shown, ' ');
}

struct FieldWriter {
  std::string& out;
  const Picture::Field& field;

  void operator()(float value) const {
    if (!field.numeric) Raise(kTypeMismatch);
    AppendNumericField(out, field, value);
  }
  void operator()(std::int16_t value) const {
    (*this)(static_cast<float>(value));  // every integer is exact
  }
  void operator()(std::string_view text) const {
    if (field.numeric) Raise(kTypeMismatch);
    AppendTextField(out, field, text);
  }
};

// One pass through the picture, piece by piece, for values that the in-place writing declines.
void AppendRoundByPieces(std::string& out, const Picture& picture,
                         std::span<const PictureValue> values) {
  const auto& pieces = picture.pieces();
  for (std::size_t k = 0; k < values.size(); ++k) {
    out.append(pieces[k].literal);
    std::visit(FieldWriter{out, pieces[k].field}, values[k]);
  }
  out.append(values.size() < pieces.size() ? pieces[values.size()].literal
                                           : picture.trailing_literal());
}

// A value written over the blanks of its field; false when it needs the general rules (a number
// too wide for the field, a value of the wrong type).
bool PutInPlace(char* at, const Picture::Field& field, const PictureValue& value) {
  if (!field.numeric) {
    const std::string_view* text = std::get_if<std::string_view>(&value);
    if (text == nullptr) return false;
    std::copy_n(text->data(), std::min(text->size(), static_cast<std::size_t>(field.width)), at);
    return true;
  }
  float number = 0.0F;
  if (const float* single = std::get_if<float>(&value)) {
    number = *single;
  } else if (const std::int16_t* integer = std::get_if<std::int16_t>(&value)) {
    number = static_cast<float>(*integer);  // every integer is exact
  } else {
    return false;
  }
  return PutFittingNumericField(at, field, number);
}

// One pass through the picture: its blank text up to the literals behind the last value's field,
// with the values written over the blanks. False, with `out` as it was, when a value does not fit.
bool PutRoundInPlace(std::string& out, const Picture& picture,
                     std::span<const PictureValue> values) {
  const auto& pieces = picture.pieces();
  const std::size_t start = out.size();
  out.append(picture.blank_text().data(),
             static_cast<std::size_t>(pieces[values.size() - 1].text_end));
  char* const text = out.data() + start;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const Picture::Piece& piece = pieces[k];
    if (!PutInPlace(text + piece.field_at, piece.field, values[k])) {
      out.resize(start);
      return false;
    }
  }
  return true;
}

}  // namespace

Picture::Picture(std::string_view picture) {
  std::string literal;
  std::size_t i = 0;
  const std::size_t size = picture.size();
  while (i < size) {
    const char c = picture[i];
    const bool starts_number = c == '#' || (c == '.' && i + 1 < size && picture[i + 1] == '#');
    if (starts_number) {
      Field field;
      while (i < size && picture[i] == '#') {
        ++field.integer_positions;
        ++i;
      }
      if (i < size && picture[i] == '.') {
        field.has_point = true;
        ++i;
        while (i < size && picture[i] == '#') {
          ++field.decimals;
          ++i;
        }
      }
      const int positions = field.integer_positions + (field.has_point ? 1 : 0) + field.decimals;
      if (positions > kMostFieldPositions) Raise(kIllegalFunctionCall);
      field.width = positions;
      pieces_.push_back(Piece{std::move(literal), field});
      literal.clear();
      continue;
    }
    if (c == '\\') {
      std::size_t end = i + 1;
      while (end < size && picture[end] == ' ') ++end;
      if (end < size && picture[end] == '\\') {
        Field field;
        field.numeric = false;
        field.width = static_cast<int>(end - i + 1);
        pieces_.push_back(Piece{std::move(literal), field});
        literal.clear();
        i = end + 1;
        continue;
      }
    }
    literal.push_back(c);
    ++i;
  }
  if (pieces_.empty()) Raise(kIllegalFunctionCall);
  trailing_ = std::move(literal);
  for (std::size_t k = 0; k < pieces_.size(); ++k) {
    Piece& piece = pieces_[k];
    blank_text_ += piece.literal;
    piece.field_at = static_cast<int>(blank_text_.size());
    blank_text_.append(static_cast<std::size_t>(piece.field.width), ' ');
    const std::string& behind = k + 1 < pieces_.size() ? pieces_[k + 1].literal : trailing_;
    piece.text_end = static_cast<int>(blank_text_.size() + behind.size());
  }
  blank_text_ += trailing_;
}

void AppendPictureText(std::string& out, const Picture& picture,
                       std::span<const PictureValue> values) {
  const std::size_t fields = picture.pieces().size();
  if (values.empty()) out.append(picture.pieces()[0].literal);
  while (!values.empty()) {
    const std::span<const PictureValue> round = values.first(std::min(values.size(), fields));
    if (!PutRoundInPlace(out, picture, round)) AppendRoundByPieces(out, picture, round);
    values = values.subspan(round.size());
  }
}

std::string PictureText(const Picture& picture, std::initializer_list<PictureValue> values) {
  std::string out;
  AppendPictureText(out, picture, std::span<const PictureValue>(values.begin(), values.size()));
  return out;
}

}  // namespace vortaniq
