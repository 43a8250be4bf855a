#include "text/free_form.h"

#include <charconv>
#include <cmath>

#include "text/decimal_digits.h"

namespace vortaniq {

namespace {

constexpr int kSingleDigits = 7;

}  // namespace

void AppendFreeForm(TextBuffer& out, std::int64_t value) {
  // Layers, sizes and D-codes: a blank, at most three digits and a blank, put in place.
  if (value >= 0 && value < 1000) {
    const auto number = static_cast<unsigned>(value);
    const std::size_t digits = number < 10 ? 1 : number < 100 ? 2 : 3;
    char* const at = out.Extend(digits + 2);
    at[0] = ' ';
    at[digits + 1] = ' ';
    at[digits] = static_cast<char>('0' + number % 10);
    if (digits >= 2) at[digits - 1] = static_cast<char>('0' + number / 10 % 10);
    if (digits == 3) at[1] = static_cast<char>('0' + number / 100);
    return;
  }
  char text[24];  // the sign position, 19 digits and the blank
  char* const digits = value >= 0 ? text + 1 : text;
  text[0] = ' ';
  char* const end = std::to_chars(digits, text + sizeof text, value).ptr;
  *end = ' ';
  out.Append(std::string_view(text, static_cast<std::size_t>(end + 1 - text)));
}

void AppendFreeForm(TextBuffer& out, float value) {
  out.Append(std::signbit(value) && value != 0.0f ? '-' : ' ');
  if (value == 0.0f) {
    out.Append("0 ");
    return;
  }
  if (!std::isfinite(value)) {
    out.Append(std::isnan(value) ? "NAN " : "INF ");
    return;
  }
  const decimal::SignificantDigits rounded =
      decimal::RoundToSignificant(decimal::SixteenDigitsOf(std::fabs(value)), kSingleDigits);
  int count = rounded.count;
  while (count > 1 && rounded.digits[count - 1] == '0') --count;
  const std::string_view digits(rounded.digits, static_cast<std::size_t>(count));
  const int exponent = rounded.exponent - count + 1;  // magnitude = digits * 10^exponent
  const int before_point = count + exponent;
  if (exponent < -kSingleDigits || exponent > kSingleDigits || before_point > kSingleDigits) {
    out.Append(digits[0]);
    if (count > 1) {
      out.Append('.');
      out.Append(digits.substr(1));
    }
    decimal::AppendExponentSuffix(out, before_point - 1);
  } else if (before_point <= 0) {
    out.Append('.');
    out.Append(static_cast<std::size_t>(-before_point), '0');
    out.Append(digits);
  } else if (before_point >= count) {
    out.Append(digits);
    out.Append(static_cast<std::size_t>(before_point - count), '0');
  } else {
    out.Append(digits.substr(0, static_cast<std::size_t>(before_point)));
    out.Append('.');
    out.Append(digits.substr(static_cast<std::size_t>(before_point)));
  }
  out.Append(' ');
}

std::string FreeForm(float value) {
  TextBuffer out;
  AppendFreeForm(out, value);
  return std::string(out.text());
}

std::string NumberText(std::int16_t value) {
  TextBuffer out;
  AppendFreeForm(out, std::int64_t{value});
  out.Truncate(out.size() - 1);  // the trailing blank
  return std::string(out.text());
}

}  // namespace vortaniq
