#pragma once

namespace vortaniq::rs274x {

enum class Units : unsigned char { kInch, kMillimetre };
enum class ZeroOmission : unsigned char { kLeading, kTrailing };
enum class Notation : unsigned char { kAbsolute, kIncremental };

// How a file's coordinate integers are read. A coordinate text (sign and digits) is read as the
// integer v (with trailing zeros omitted, it is first padded with zeros to
// integer_digits + decimal_digits digits), then
//   inch: mils = v / divisor, divisor = 10^(decimal_digits - 3) as a double (2.4: v / 10.0);
//   mm:   mils = (v / 10^decimal_digits) / 25.4 * 1000.
struct CoordinateFormat {
  int integer_digits = 2;  // 1..6
  int decimal_digits = 4;  // 1..6
  Units units = Units::kInch;
  ZeroOmission zeros = ZeroOmission::kLeading;
  Notation notation = Notation::kAbsolute;
};

struct ReaderOptions {
  // The format of a file until its %FS and %MO (or G70/G71) say otherwise: RS-274-D files give
  // neither.
  CoordinateFormat format;
  // When above 0: inch coordinates are mils = v / inch_divisor instead of the divisor of
  // decimal_digits, until the file gives %FS (RS-274-D aperture tables that declare 1 or 10).
  double inch_divisor = 0.0;
  // How far the polygons of curved aperture outlines may stray from the true outline, mils.
  double curve_tolerance = 0.1;
};

}  // namespace vortaniq::rs274x
