#pragma once

// The apertures an RS-274X file defines, for `convert`; the wheel file's table is in state/.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "rs274x/aperture_macro.h"
#include "rs274x/aperture_shape.h"
#include "rs274x/reader_options.h"

namespace vortaniq::rs274x {

class Warner;

// The apertures (%AD) and macros (%AM) a file defines.
class ApertureTable {
 public:
  ApertureTable(const Warner& warner, double tolerance) : warner_(warner), tolerance_(tolerance) {}

  // An "ADD<n><template>[,<parameters>]" word. Returns the aperture defined, or nullptr (with a
  // warning) when the word defines none.
  const ApertureShape* Define(std::string_view word, int line, Units units);

  // An "AM<name>" word opens a macro; the words after it up to the closing "%" are its body.
  void BeginMacro(std::string_view name, int line);
  void MacroStatement(std::string_view word, int line);
  void EndMacro() { open_macro_ = nullptr; }

  [[nodiscard]] const ApertureShape* Find(int dcode) const {
    const auto found = shapes_.find(dcode);
    return found == shapes_.end() ? nullptr : &found->second;
  }
  [[nodiscard]] bool empty() const { return shapes_.empty(); }

 private:
  bool StandardShape(ApertureShape& shape, int line, std::string_view word);

  const Warner& warner_;
  double tolerance_;
  std::map<int, ApertureShape> shapes_;  // map nodes stay put: the shapes' addresses hold
  std::map<std::string, ApertureMacro, std::less<>> macros_;
  ApertureMacro* open_macro_ = nullptr;
  std::size_t macro_operations_ = 0;
  std::uint64_t macro_evaluation_ = 0;
  std::size_t vertices_ = 0;
};

}  // namespace vortaniq::rs274x
