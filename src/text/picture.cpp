#include "text/picture.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  const int exponent_magnitude = std::abs(exponent);
  if (exponent_magnitude < 10) out.push_back('0');
  char text[8];
  const auto result = std::to_chars(text, text + sizeof text, exponent_magnitude);
  out.append(text, result.ptr);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last `count` digits of `value` backwards from `p`, two at a time; returns the new
// start and leaves the remaining digits in `value`.
template <typename Unsigned>
char* LastDigitsBackwards(char* p, Unsigned& value, int count) {
  for (; count >= 2; count -= 2) {
    const auto pair = static_cast<std::size_t>(value % 100);
    value /= 100;
    p -= 2;
    p[0] = kDigitPairs[2 * pair];
    p[1] = kDigitPairs[2 * pair + 1];
  }
  if (count == 1) {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return p;
}

// Writes all digits of `value` backwards from `p` (none for 0); returns the new start.
template <typename Unsigned>
char* AllDigitsBackwards(char* p, Unsigned value) {
  while (value >= 10) p = LastDigitsBackwards(p, value, 2);
  if (value != 0) *--p = static_cast<char>('0' + value);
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

// The field's text, right-aligned in its `width` bytes at `at`: blanks, the sign, the integer
// digits (or the "0" of a zero integer part, when there is room), the point and the decimals.
template <typename Unsigned>
bool PutFieldDigits(char* at, Unsigned value, const Picture::Field& field, bool negative) {
  char* p = LastDigitsBackwards(at + field.width, value, field.decimals);
  if (field.has_point) *--p = '.';
  const int room = field.integer_positions - (negative ? 1 : 0);
  if (room < 0 || !FitsDigits(value, room)) return false;  // too wide: the "%" forms
  char* const integer_end = p;
  p = AllDigitsBackwards(p, value);
  if (p == integer_end && room > 0) *--p = '0';  // "     0.50"
  if (negative) *--p = '-';
  std::fill(at, p, ' ');
  return true;
}

// The common field, a magnitude below 10^9 with up to 8 decimals that fits the field, written
// into the field's `width` bytes at `at`. False for every other case.
bool PutFittingNumericField(char* at, const Picture::Field& field, bool negative,
                            float magnitude) {
  std::uint64_t rounded = 0;
  if (!decimal::ScaledRounded(magnitude, field.decimals, rounded)) return false;
  // Coordinates in mils with two or three decimals fit 32 bits, whose digits come cheaper.
  return rounded <= UINT32_MAX
             ? PutFieldDigits(at, static_cast<std::uint32_t>(rounded), field, negative)
             : PutFieldDigits(at, rounded, field, negative);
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

// Gathers a picture's text in a small local buffer and appends it to the output in one piece:
// the pieces of a picture are a few bytes each, too small to be worth a copy of their own.
class Gatherer {
 public:
  explicit Gatherer(std::string& out) : out_(out) {}
  Gatherer(const Gatherer&) = delete;
  Gatherer& operator=(const Gatherer&) = delete;

  // Room for `size` bytes in the local buffer, or nullptr when they do not fit in it at all.
  char* Room(std::size_t size) {
    if (used_ + size > sizeof local_) Release();
    return size <= sizeof local_ ? local_ + used_ : nullptr;
  }
  void Commit(std::size_t size) { used_ += size; }
  void Literal(std::string_view text) {
    if (char* at = Room(text.size())) {
      for (const char c : text) *at++ = c;
      Commit(text.size());
    } else {
      out_.append(text);
    }
  }
  // The output itself, for the rare pieces written there directly.
  std::string& Direct() {
    Release();
    return out_;
  }
  void Release() {
    out_.append(local_, used_);
    used_ = 0;
  }

 private:
  std::string& out_;
  char local_[256];
  std::size_t used_ = 0;
};

void GatherNumericField(Gatherer& gatherer, const Picture::Field& field, float value) {
  if (!field.numeric) Raise(kTypeMismatch);
  const auto width = static_cast<std::size_t>(field.width);
  char* at = gatherer.Room(width);
  if (at != nullptr && std::isfinite(value) &&
      PutFittingNumericField(at, field, value < 0.0f, std::fabs(value))) {
    gatherer.Commit(width);
    return;
  }
  AppendNumericField(gatherer.Direct(), field, value);
}

struct FieldWriter {
  Gatherer& gatherer;
  const Picture::Field& field;

  void operator()(float value) const { GatherNumericField(gatherer, field, value); }
  void operator()(std::int16_t value) const {
    GatherNumericField(gatherer, field, static_cast<float>(value));  // every integer is exact
  }
  void operator()(std::string_view text) const {
    if (field.numeric) Raise(kTypeMismatch);
    AppendTextField(gatherer.Direct(), field, text);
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
  Gatherer gatherer(out);
  gatherer.Literal(pieces[0].literal);
  std::size_t k = 0;  // the field that takes the next value
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::visit(FieldWriter{gatherer, pieces[k].field}, values[i]);
    if (++k < count) {
      gatherer.Literal(pieces[k].literal);
    } else {
      gatherer.Literal(picture.trailing_literal());
      k = 0;
      if (i + 1 < values.size()) gatherer.Literal(pieces[0].literal);  // the picture starts again
    }
  }
  gatherer.Release();
}

std::string PictureText(const Picture& picture, std::initializer_list<PictureValue> values) {
  std::string out;
  AppendPictureText(out, picture, std::span<const PictureValue>(values.begin(), values.size()));
  return out;
}

}  // namespace vortaniq
