#include "preview/svg_text.h"

#include <cmath>
#include <cstdint>

#include "platform/cp437.h"
#include "preview/geometry.h"

namespace vortaniq::preview {

bool EndsInNumber(std::string_view out) {
  if (out.empty()) return false;
  const char last = out.back();
  return (last >= '0' && last <= '9') || last == '.';
}

void AppendNumber(std::string& out, double value) {
  // Far beyond any board, a coordinate is written at the edge of what its digits hold: rounding
  // it whole would not fit an integer.
  constexpr double kFarthest = 1e15;
  if (!std::isfinite(value)) value = 0.0;
  value = std::fmax(-kFarthest, std::fmin(kFarthest, value));
  std::int64_t hundredths = Hundredths(value);
  const bool negative = hundredths < 0;
  if (negative) {
    hundredths = -hundredths;
    out.push_back('-');
  } else if (EndsInNumber(out)) {
    out.push_back(' ');
  }
  char digits[24];
  int count = 0;
  std::int64_t whole = hundredths / 100;
  do {
    digits[count++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  while (count > 0) out.push_back(digits[--count]);
  const int fraction = static_cast<int>(hundredths % 100);
  if (fraction != 0) {
    out.push_back('.');
    out.push_back(static_cast<char>('0' + fraction / 10));
    if (fraction % 10 != 0) out.push_back(static_cast<char>('0' + fraction % 10));
  }
}

void AppendXmlText(std::string& out, std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (byte >= 0x80) {
          AppendUtf8(out, Cp437CodePoint(byte));
        } else if (byte >= 0x20 && byte != 0x7F) {
          out.push_back(c);
        }
        break;
    }
  }
}

}  // namespace vortaniq::preview
