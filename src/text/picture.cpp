#include "text/picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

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
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  const int exponent_magnitude = std::abs(exponent);
  if (exponent_magnitude < 10) out.push_back('0');
  char text[8];
  const auto result = std::to_chars(text, text + sizeof text, exponent_magnitude);
  out.append(text, result.ptr);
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
    if (!field.numeric) Raise(kTypeMismatch);
    AppendNumericField(out, field, static_cast<float>(value));  // every integer is exact
  }
  void operator()(std::string_view text) const {
    if (field.numeric) Raise(kTypeMismatch);
    AppendTextField(out, field, text);
  }
};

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
}

void AppendPictureText(std::string& out, const Picture& picture,
                       std::span<const PictureValue> values) {
  const auto& pieces = picture.pieces();
  const std::size_t count = pieces.size();
  out.append(pieces[0].literal);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::size_t k = i % count;
    std::visit(FieldWriter{out, pieces[k].field}, values[i]);
    if (k + 1 < count) {
      out.append(pieces[k + 1].literal);
    } else {
      out.append(picture.trailing_literal());
      if (i + 1 < values.size()) out.append(pieces[0].literal);  // the picture starts again
    }
  }
}

std::string PictureText(const Picture& picture, std::initializer_list<PictureValue> values) {
  std::string out;
  AppendPictureText(out, picture, std::span<const PictureValue>(values.begin(), values.size()));
  return out;
}

}  // namespace vortaniq
