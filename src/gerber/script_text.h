#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/text_destination.h"
#include "text/picture.h"

namespace vortaniq {

// Script text put together from literal texts, free-form numbers, pictures and line ends, and
// written to the script in one write. The writers are called for every block of a Gerber file;
// the buffer is kept from call to call, so they format without allocating (one ScriptText is
// put together at a time). Script files have no line width, so the items are simply joined, as
// WriteItems joins them in a file.
//
//   ScriptText(script).Text("CH LAYER ").Number(layer).Text(";").EndLine().Write();
class ScriptText {
 public:
  explicit ScriptText(TextDestination& destination);
  ScriptText(const ScriptText&) = delete;
  ScriptText& operator=(const ScriptText&) = delete;

  ScriptText& Text(std::string_view literal) {
    text_.append(literal);
    return *this;
  }
  ScriptText& Number(std::int16_t value);
  ScriptText& Picture(const vortaniq::Picture& picture, std::initializer_list<PictureValue> values);
  ScriptText& EndLine() { return Text("\r\n"); }
  // Writes what was put together. Text after the last line end stays open: the next text
  // written continues its line.
  void Write();

 private:
  TextDestination& destination_;
  std::string& text_;
};

}  // namespace vortaniq
