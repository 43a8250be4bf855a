#pragma once

#include <optional>

namespace vortaniq::excellon {

enum class Units : unsigned char { kInch, kMillimetre };

// Which zeros a coordinate without a decimal point keeps. The names are the header's: "LZ" and
// "TZ" name the zeros that are written, the opposite of the Gerber format's omitted zeros.
enum class Zeros : unsigned char {
  kLeading,   // LZ: trailing zeros left out; X0152 in 2.3 digits is 01.520
  kTrailing,  // TZ: leading zeros left out; X3070 in 2.4 digits is 0.3070
};

// The digits before and after the point of a coordinate without one ("00.0000": 2 and 4).
struct Digits {
  int integer = 2;  // 1..6
  int decimal = 4;  // 1..6

  friend bool operator==(const Digits&, const Digits&) = default;
};

inline constexpr Digits kInchDigits{2, 4};
inline constexpr Digits kMillimetreDigits{3, 3};

// How coordinates without a decimal point are read until the file says otherwise. A header's
// INCH or METRIC (or M71/M72), its LZ or TZ and its digits ("METRIC,TZ,000.000", or Altium's
// ";FILE_FORMAT=2:3") win over these.
struct DrillFormat {
  Units units = Units::kInch;
  Zeros zeros = Zeros::kTrailing;
  // Unset: the digits of the units in force (2.4 in inches, 3.3 in millimetres), also after the
  // file changes its units.
  std::optional<Digits> digits;
};

// The defaults for a file without a header, or whose header leaves them out: inches, leading
// zeros left out (TZ), 2.4 digits in inches and 3.3 in millimetres. gerbv reads its example files
// of that kind so (EAGLE, OrCAD and old Mentor output), and a number with a decimal point needs
// none of it.
struct ReaderOptions {
  DrillFormat format;
};

}  // namespace vortaniq::excellon
