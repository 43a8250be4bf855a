#pragma once

#include <string_view>

namespace vortaniq::preview {

// What the preview does with a command of an EAGLE script.
enum class CommandKind {
  kUnknown,    // no EAGLE command has this name
  kAmbiguous,  // an abbreviation of several
  kArc,
  kChange,
  kCircle,
  kGrid,
  kHole,
  kLayer,
  kPolygon,
  kRect,
  kText,
  kVia,
  kWire,
  kIgnored,   // changes nothing on the board (SET, WINDOW, DISPLAY, ...)
  kNotDrawn,  // would change the board, but the preview does not draw it (PAD, ADD, ...)
};

struct CommandWord {
  CommandKind kind = CommandKind::kUnknown;
  std::string_view name;  // the command's full name; empty when unknown or ambiguous
};

CommandWord ResolveCommand(std::string_view written);

}  // namespace vortaniq::preview
