#include "text/free_form.h"

#include <charconv>
#include <cmath>

#include "text/decimal_digits.h"

namespace vortaniq {

namespace {

constexpr int kSingleDigits = 7;

}  // namespace

void AppendFreeForm(std::string& out, std::int64_t value) {
  char text[24];  // the sign position, 19 digits and the blank
  char* const digits = value >= 0 ? text + 1 : text;
  text[0] = ' ';
  char* const end = std::to_chars(digits, text + sizeof text, value).ptr;
  *end = ' ';
  out.append(text, end + 1);
}

void AppendFreeForm(std::string& out, float value) {
  out.push_back(std::signbit(value) && value != 0.0f ? '-' : ' ');
  if (value == 0.0f) {
    out.append("0 ");
    return;
  }
  if (!std::isfinite(value)) {
    out.append(std::isnan(value) ? "NAN " : "INF ");
    return;
  }
  const decimal::SignificantDigits rounded =
      decimal::RoundToSignificant(decimal::SixteenDigitsOf(std::fabs(value)), kSingleDigits);
  int count = rounded.count;
  while (count > 1 && rounded.digits[count - 1] == '0') --count;
  const char* digits = rounded.digits;
  const int exponent = rounded.exponent - count + 1;  // magnitude = digits * 10^exponent
  const int before_point = count + exponent;
  if (exponent < -kSingleDigits || exponent > kSingleDigits || before_point > kSingleDigits) {
    out.push_back(digits[0]);
    if (count > 1) {
      out.push_back('.');
      out.append(digits + 1, digits + count);
    }
    decimal::AppendExponentSuffix(out, before_point - 1);
  } else if (before_point <= 0) {
    out.push_back('.');
    out.append(static_cast<std::size_t>(-before_point), '0');
    out.append(digits, digits + count);
  } else if (before_point >= count) {
    out.append(digits, digits + count);
    out.append(static_cast<std::size_t>(before_point - count), '0');
  } else {
    out.append(digits, digits + before_point);
    out.push_back('.');
    out.append(digits + before_point, digits + count);
  }
  out.push_back(' ');
}

std::string FreeForm(float value) {
  std::string out;
  AppendFreeForm(out, value);
  return out;
}

std::string NumberText(std::int16_t value) {
  std::string out;
  AppendFreeForm(out, std::int64_t{value});
  out.pop_back();
  return out;
}

}  // namespace vortaniq
