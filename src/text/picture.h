#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/text_buffer.h"

namespace vortaniq {

// A value placed into a picture field.
using PictureValue = std::variant<float, std::int16_t, std::string_view>;

// A picture such as "(######.## " or "\  \", parsed once into literal runs and fields.
// Numeric fields: "#" runs with an optional point and decimals; text fields: "\", blanks, "\".
// Raises 5 for a picture that is empty or has no field, or a numeric field of 25 or more positions.
class Picture {
 public:
  explicit Picture(std::string_view picture);

  struct Field {
    bool numeric = true;
    int integer_positions = 0;  // "#" before the point
    int decimals = 0;           // "#" after the point
    bool has_point = false;
    int width = 0;  // text fields: 2 + blanks
    // A numeric value fits when its magnitude times 10^decimals, rounded, is below the first
    // (of a value not negative) or the second (of a negative one, whose sign takes a position).
    std::uint64_t fits_below[2] = {0, 0};
    // A field with a point, 1 to 7 decimals and at most 7 integer positions, such as "######.##",
    // takes the shortest way for a value whose digits number at most eight.
    bool short_form = false;
    int short_shape = -1;  // its index in kScriptShapes, or -1
  };
  // The shapes of the short fields that the scripts use, written by code made for each; the
  // first is that of the points.
  struct ShortShape {
    int integers;
    int decimals;
    int width;
  };
  static constexpr ShortShape kScriptShapes[] = {
      {6, 2, 9}, {6, 3, 10}, {3, 4, 8}, {3, 3, 7}, {3, 2, 6}};
  struct Piece {
    std::string literal;  // literals before the field
    Field field;
    int field_at = 0;  // where the field begins in blank_text()
    int text_end = 0;  // where the literals behind the field end in blank_text()
  };

  [[nodiscard]] const std::vector<Piece>& pieces() const { return pieces_; }
  [[nodiscard]] const std::string& trailing_literal() const { return trailing_; }
  // The picture's text with blanks for its fields: "(######.## " gives "(" and ten blanks. A
  // value that fits its field is written over them.
  [[nodiscard]] const std::string& blank_text() const { return blank_text_; }
  // Every field is "######.##", the first of kScriptShapes: the points of the scripts.
  [[nodiscard]] bool coordinates_only() const { return coordinates_only_; }

 private:
  std::vector<Piece> pieces_;
  std::string trailing_;
  std::string blank_text_;
  bool coordinates_only_ = false;
};

// Formats values into a picture, restarting the picture when it ends before the values do.
// Numbers round half away from zero to the field's decimals; too wide a value is marked with "%".
// Raises 13 for a text in a numeric field or a number in a text field.
void AppendPictureText(TextBuffer& out, const Picture& picture,
                       std::span<const PictureValue> values);
// The common call of AppendPictureText: one pass through the picture, every value fitting its
// field, written over the picture's blank text. False, with `out` as it was, for every other.
bool PutPictureInPlace(TextBuffer& out, const Picture& picture,
                       std::span<const PictureValue> values);
std::string PictureText(const Picture& picture, std::initializer_list<PictureValue> values);

}  // namespace vortaniq
