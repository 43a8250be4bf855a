#include "text/picture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "digits/powers_of_ten.h"
#include "platform/numbered_error.h"
#include "text/decimal_digits.h"
#include "text/short_copy.h"

namespace vortaniq {

namespace {

constexpr int kMostFieldPositions = 24;
// Up to this many positions beyond the field the number is written in full behind the "%";
// a number wider still is written in exponent form.
constexpr int kMostMissingInFull = 4;

// Far too wide a number: the field's shape with an exponent, "% 15000.00E+06". The integer
// positions less one hold digits, the remaining one the sign position.
void AppendExponentOverflow(TextBuffer& out, const Picture::Field& field, bool negative,
                            float magnitude) {
  int before_point = std::max(field.integer_positions - 1, 0);
  if (before_point + field.decimals == 0) before_point = 1;
  const decimal::SignificantDigits rounded = decimal::RoundToSignificant(
      decimal::SixteenDigitsOf(magnitude), before_point + field.decimals);
  out.Append('%');
  out.Append(negative ? '-' : ' ');
  out.Append(std::string_view(rounded.digits, static_cast<std::size_t>(before_point)));
  if (field.has_point) {
    out.Append('.');
    out.Append(
        std::string_view(rounded.digits + before_point, static_cast<std::size_t>(field.decimals)));
  }
  const int exponent = rounded.exponent - before_point + 1;
  decimal::AppendExponentSuffix(out, exponent);
}

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr int kDigitsInAWord = 8;
constexpr int kWidestInPlace = kDigitsInAWord;  // integer positions, and decimals, in place
constexpr std::uint32_t kWordOfDigits = digits::kPowersOfTen<std::uint32_t>[kDigitsInAWord];

// 10^count for the digits of a field written in place: at most 2 * kWidestInPlace.
std::uint64_t PowerOfTen(int count) {
  constexpr const auto& kPowers = digits::kPowersOfTen<std::uint64_t>;
  static_assert(kPowers.size() > 2 * kWidestInPlace);
  return kPowers[static_cast<std::size_t>(count)];
}

// The four digits of each number below 10^4 as the values 0..9 in the bytes of a word, the first
// digit in the lowest byte.
constexpr std::array<std::uint32_t, 10000> MakeFourDigits() {
  std::array<std::uint32_t, 10000> table{};
  for (std::uint32_t n = 0; n < 10000; ++n) {
    table[n] = n / 1000 | (n / 100 % 10) << 8 | (n / 10 % 10) << 16 | (n % 10) << 24;
  }
  return table;
}
constexpr std::array<std::uint32_t, 10000> kFourDigits = MakeFourDigits();

// The eight digits of a number below 10^8 the same way, so that stored they read in order (on a
// little-endian machine).
[[gnu::always_inline]] inline std::uint64_t EightDigits(std::uint32_t value) {
  return kFourDigits[value / 10000] | static_cast<std::uint64_t>(kFourDigits[value % 10000]) << 32;
}

// Copies any number of bytes, those of a picture's short text with moves.
[[gnu::always_inline]] inline void CopyText(char* to, const char* from, std::size_t count) {
  if (count > 64) {
    std::memcpy(to, from, count);
    return;
  }
  if (count <= 32) {
    CopyShort(to, from, count);
    return;
  }
  CopyShort(to, from, 32);
  CopyShort(to + 32, from + 32, count - 32);
}

// The blanks before the integer digits shown, for each count of digits shown: the bytes of the
// 8-byte integer part below the digits.
constexpr std::uint64_t kLeadingBlanks[kDigitsInAWord + 1] = {
    0xFFFFFFFFFFFFFFFFULL, 0x00FFFFFFFFFFFFFFULL, 0x0000FFFFFFFFFFFFULL,
    0x000000FFFFFFFFFFULL, 0x00000000FFFFFFFFULL, 0x0000000000FFFFFFULL,
    0x000000000000FFFFULL, 0x00000000000000FFULL, 0};

// The text of an integer part of up to eight digits, given as the values 0..9 in the bytes of a
// word with the last digit in the highest byte: leading zeros become blanks, but for the last
// digit of a zero integer part when there is room; the sign stands before the first digit shown.
[[gnu::always_inline]] inline std::uint64_t IntegerPartText(std::uint64_t integer, int integers,
                                                            bool negative) {
  const auto zeros = static_cast<unsigned>(std::countr_zero(integer)) / 8;
  const int shown =
      std::max(kDigitsInAWord - static_cast<int>(zeros), integers > (negative ? 1 : 0) ? 1 : 0);
  const std::uint64_t blanks = kLeadingBlanks[shown];
  integer = ((integer + kEachByte * '0') & ~blanks) | (kEachByte * ' ' & blanks);
  if (negative) {
    const int sign_at = 8 * (kDigitsInAWord - 1 - shown);
    integer = (integer & ~(std::uint64_t{0xFF} << sign_at)) | std::uint64_t{'-'} << sign_at;
  }
  return integer;
}

// Writes a field over its `width` bytes at `at` from the text of its integer part (as
// IntegerPartText gives it) and its digits' word `fraction` (ASCII, the decimals its last
// `decimals` bytes).
[[gnu::always_inline]] inline void StoreField(char* at, int width, int integers, bool point,
                                              int decimals, std::uint64_t integer,
                                              std::uint64_t fraction) {
  if (width >= kDigitsInAWord && point && integers < kDigitsInAWord) {
    // Straight into the field by two stores that are not read back (a load of bytes from more
    // than one store waits until they are done): the last 8 bytes, which end with the fraction,
    // and then over them the first 8: the integer part, the point and the start of the fraction.
    std::uint64_t first = (integers == 0 ? 0 : integer >> (8 * (kDigitsInAWord - integers))) |
                          std::uint64_t{'.'} << (8 * integers);
    if (decimals > 0 && integers + 1 < kDigitsInAWord) {
      first |= fraction >> (8 * (kDigitsInAWord - decimals)) << (8 * (integers + 1));
    }
    std::memcpy(at + width - kDigitsInAWord, &fraction, sizeof fraction);
    std::memcpy(at, &first, sizeof first);
    return;
  }
  // Narrow fields: laid out behind 8 bytes of room, the fraction first and the integer part over
  // the bytes before the fraction's that its word also covers, then copied.
  const int point_width = point ? 1 : 0;
  char text[32];
  char* const field_text = text + kDigitsInAWord;
  std::memcpy(field_text + integers + point_width + decimals - kDigitsInAWord, &fraction,
              sizeof fraction);
  std::memcpy(field_text + integers - kDigitsInAWord, &integer, sizeof integer);
  field_text[integers] = '.';  // beyond the field when it has no point
  CopyShort(at, field_text, static_cast<std::size_t>(width));
}

constexpr std::uint32_t kShortFormBelow = kWordOfDigits;  // eight digits at most

// The field of the scripts' coordinates and widths, the common case of the one below without
// its branches: a value whose magnitude times 10^decimals, rounded, has at most eight digits.
// False, with the field left as it was, for every other value. Inlined with a shape known at
// compile time, its shifts and masks are constants.
[[gnu::always_inline]] inline bool PutShortNumericField(char* at, Picture::ShortShape shape,
                                                        const std::uint64_t (&fits_below)[2],
                                                        float value) {
  const int decimals = shape.decimals;
  const int integers = shape.integers;
  const bool negative = value < 0.0f;  // a negative zero is written as zero
  // Exact: the single's 24-bit mantissa times 5^decimals (at most 17 bits) fits a double's 53,
  // and below 10^8 so does adding the half; the truncation rounds the exact value, halves up.
  const double scaled = static_cast<double>(std::fabs(value)) *
                        digits::kPowersOfTen<double>[static_cast<std::size_t>(decimals)];
  if (!(scaled < kShortFormBelow - 0.5)) return false;  // NaN included
  const auto rounded = static_cast<std::uint32_t>(scaled + 0.5);
  if (rounded >= fits_below[negative ? 1 : 0]) return false;  // the "%" forms

  // The eight digits, the first in the lowest byte; the integer part's shifted so that its last
  // digit is the last byte.
  const std::uint64_t digits = EightDigits(rounded);
  const std::uint64_t integer = IntegerPartText(digits << (8 * decimals), integers, negative);
  StoreField(at, shape.width, integers, true, decimals, integer, digits + kEachByte * '0');
  return true;
}

// The short field of each shape the scripts use written with its shape as constants; others of
// the short form with their shape as it stands.
template <std::size_t... kShapes>
bool PutShortFieldOfShape(char* at, const Picture::Field& field, float value,
                          std::index_sequence<kShapes...> /*shapes*/) {
  bool written = false;
  const bool known = ((field.short_shape == static_cast<int>(kShapes) &&
                       (written = PutShortNumericField(at, Picture::kScriptShapes[kShapes],
                                                       field.fits_below, value),
                        true)) ||
                      ...);
  if (known) return written;
  const Picture::ShortShape shape{field.integer_positions, field.decimals, field.width};
  return PutShortNumericField(at, shape, field.fits_below, value);
}

bool PutShortField(char* at, const Picture::Field& field, float value) {
  return PutShortFieldOfShape(at, field, value,
                              std::make_index_sequence<std::size(Picture::kScriptShapes)>());
}

// The common field, a finite magnitude below 10^9 that fits a field of at most 8 integer
// positions and 8 decimals, written over the field's `width` bytes at `at`: the integer digits
// right-aligned behind blanks and the sign (or the "0" of a zero integer part, when there is
// room), the point and the decimals. False, with the field left as it was, for every other case.
[[gnu::always_inline]] inline bool PutFittingNumericField(char* at, const Picture::Field& field,
                                                          float value) {
  if constexpr (std::endian::native != std::endian::little) return false;
  if (field.short_form && PutShortField(at, field, value)) return true;
  if (field.fits_below[0] == 0) return false;  // a field wider than any the scripts have
  const bool negative = value < 0.0f;          // a negative zero is written as zero
  std::uint64_t rounded = 0;
  if (!decimal::ScaledRounded(std::fabs(value), field.decimals, rounded)) return false;
  if (rounded >= field.fits_below[negative ? 1 : 0]) return false;  // the "%" forms

  // The digits of `rounded` (below 10^16, as it fits): the last `decimals` are the fraction, the
  // eight before them hold every integer digit.
  const int decimals = field.decimals;
  const bool long_number = rounded >= kWordOfDigits;
  const std::uint64_t low =
      EightDigits(static_cast<std::uint32_t>(long_number ? rounded % kWordOfDigits : rounded));
  std::uint64_t integer = decimals >= kDigitsInAWord ? 0 : low << (8 * decimals);
  if (long_number && decimals > 0) {
    const std::uint64_t high = EightDigits(static_cast<std::uint32_t>(rounded / kWordOfDigits));
    integer |= high >> (8 * (kDigitsInAWord - decimals));
  }

  const int integers = field.integer_positions;
  integer = IntegerPartText(integer, integers, negative);

  StoreField(at, field.width, integers, field.has_point, decimals, integer, low + kEachByte * '0');
  return true;
}

void AppendNumericField(TextBuffer& out, const Picture::Field& field, float value) {
  const bool negative = value < 0.0f;  // a negative zero is written as zero
  const float magnitude = std::fabs(value);
  if (!std::isfinite(value)) {
    out.Append('%');
    if (negative) out.Append('-');
    out.Append(std::isnan(value) ? "NAN" : "INF");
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
  out.Append(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void AppendTextField(TextBuffer& out, const Picture::Field& field, std::string_view text) {
  const std::size_t width = static_cast<std::size_t>(field.width);
  const std::size_t shown = std::min(text.size(), width);
  out.Append(text.substr(0, shown));
  out.Append(width - shown, ' ');
}

struct FieldWriter {
  TextBuffer& out;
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
[[gnu::noinline]] void AppendRoundByPieces(TextBuffer& out, const Picture& picture,
                                           std::span<const PictureValue> values) {
  const auto& pieces = picture.pieces();
  for (std::size_t k = 0; k < values.size(); ++k) {
    out.Append(pieces[k].literal);
    std::visit(FieldWriter{out, pieces[k].field}, values[k]);
  }
  out.Append(values.size() < pieces.size() ? pieces[values.size()].literal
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
bool PutRoundInPlace(TextBuffer& out, const Picture& picture,
                     std::span<const PictureValue> values) {
  const auto& pieces = picture.pieces();
  const std::size_t start = out.size();
  const auto length = static_cast<std::size_t>(pieces[values.size() - 1].text_end);
  char* const text = out.Extend(length);
  CopyText(text, picture.blank_text().data(), length);
  if (picture.coordinates_only()) {
    // The points of the scripts: every field "######.##", every value a single.
    constexpr Picture::ShortShape kCoordinate = Picture::kScriptShapes[0];
    for (std::size_t k = 0; k < values.size(); ++k) {
      const Picture::Piece& piece = pieces[k];
      const float* single = std::get_if<float>(&values[k]);
      if (single == nullptr || !PutShortNumericField(text + piece.field_at, kCoordinate,
                                                     piece.field.fits_below, *single)) {
        break;  // the general way below writes the field again, and the rest
      }
      if (k + 1 == values.size()) return true;
    }
  }
  for (std::size_t k = 0; k < values.size(); ++k) {
    const Picture::Piece& piece = pieces[k];
    if (!PutInPlace(text + piece.field_at, piece.field, values[k])) {
      out.Truncate(start);
      return false;
    }
  }
  return true;
}

// Every call: the passes through the picture, each in place or by the general rules.
[[gnu::noinline]] void AppendPictureTextByRounds(TextBuffer& out, const Picture& picture,
                                                 std::span<const PictureValue> values) {
  const std::size_t fields = picture.pieces().size();
  if (values.empty()) out.Append(picture.pieces()[0].literal);
  while (!values.empty()) {
    const std::span<const PictureValue> round = values.first(std::min(values.size(), fields));
    if (!PutRoundInPlace(out, picture, round)) AppendRoundByPieces(out, picture, round);
    values = values.subspan(round.size());
  }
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
      // Fields wider than any the scripts have are left to the general rules.
      if (field.integer_positions <= kWidestInPlace && field.decimals <= kWidestInPlace) {
        field.fits_below[0] = PowerOfTen(field.integer_positions + field.decimals);
        field.fits_below[1] = field.integer_positions > 0
                                  ? PowerOfTen(field.integer_positions - 1 + field.decimals)
                                  : 0;
        field.short_form = field.has_point && field.decimals >= 1 && field.decimals <= 7 &&
                           field.integer_positions <= 7;
        for (std::size_t k = 0; k < std::size(kScriptShapes); ++k) {
          const ShortShape& shape = kScriptShapes[k];
          if (shape.integers == field.integer_positions && shape.decimals == field.decimals) {
            field.short_shape = static_cast<int>(k);
          }
        }
      }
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
  const ShortShape& coordinate = kScriptShapes[0];
  coordinates_only_ = std::all_of(pieces_.begin(), pieces_.end(), [&](const Piece& piece) {
    return piece.field.numeric && piece.field.short_form &&
           piece.field.integer_positions == coordinate.integers &&
           piece.field.decimals == coordinate.decimals;
  });
}

bool PutPictureInPlace(TextBuffer& out, const Picture& picture,
                       std::span<const PictureValue> values) {
  return !values.empty() && values.size() <= picture.pieces().size() &&
         PutRoundInPlace(out, picture, values);
}

void AppendPictureText(TextBuffer& out, const Picture& picture,
                       std::span<const PictureValue> values) {
  if (!PutPictureInPlace(out, picture, values)) AppendPictureTextByRounds(out, picture, values);
}

std::string PictureText(const Picture& picture, std::initializer_list<PictureValue> values) {
  TextBuffer out;
  AppendPictureText(out, picture, std::span<const PictureValue>(values.begin(), values.size()));
  return std::string(out.text());
}

}  // namespace vortaniq
