#pragma once

// A wheel file's table (read by apertures/) for the dialogue and `convert`; RS-274X's: rs274x/.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vortaniq {

// Shape codes of an aperture table entry (field 0). The names are the EAGLE wheel keywords in
// their list order; every reader stores the position of the keyword it matched.
enum ApertureShape : std::int16_t {
  kNoAperture = 0,
  kDraw = 1,
  kRectangle = 2,
  kRound = 3,
  kOctagon = 4,
  kSquare = 5,
  kOval = 6,
  kAnnulus = 7,
  kThermal = 8,
};

// The aperture table: entry = D-code 0..500, fields 0..3, single precision. Field 0 the shape
// code, field 1 size X (inches), field 2 size Y (inches), field 3 unused. Every entry is 0 at
// start and the table is never cleared.
class ApertureTable {
 public:
  static constexpr int kLastEntry = 500;
  static constexpr int kShapeField = 0;
  static constexpr int kSizeXField = 1;  // inches
  static constexpr int kSizeYField = 2;  // inches

  // Raises 9 (subscript out of range) for an entry outside 0..500 or a field outside 0..3.
  // Inline: every block of a Gerber file looks its aperture up.
  float& At(int entry, int field) { return entries_[Entry(entry)][Field(field)]; }
  [[nodiscard]] float At(int entry, int field) const {
    return entries_[Entry(entry)][Field(field)];
  }

 private:
  static constexpr int kLastField = 3;

  static std::size_t Entry(int entry) {
    if (entry < 0 || entry > kLastEntry) RaiseOutOfRange();
    return static_cast<std::size_t>(entry);
  }
  static std::size_t Field(int field) {
    if (field < 0 || field > kLastField) RaiseOutOfRange();
    return static_cast<std::size_t>(field);
  }
  [[noreturn]] static void RaiseOutOfRange();

  std::array<std::array<float, kLastField + 1>, kLastEntry + 1> entries_{};
};

// Millimetres to inches, as the wheel files need it (deliberately not the nearest single to
// 1/25.4: 25.4 mm gives 1.0000006 in).
inline constexpr float kMillimetreFactor = 0.0393701F;

}  // namespace vortaniq
