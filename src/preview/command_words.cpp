#include "preview/command_words.h"

#include <array>

#include "preview/keywords.h"

namespace vortaniq::preview {
namespace {

using Entry = Keyword<CommandKind>;

namespace table {
using enum CommandKind;

// The commands of the layout editor. Abbreviations are resolved against all of them, so "WI"
// (WINDOW or WIRE) is ambiguous as it is in the editor.
constexpr KeywordTable kCommands{std::array{
    Entry{"ADD", kNotDrawn},      Entry{"ARC", kArc},
    Entry{"ASSIGN", kIgnored},    Entry{"ATTRIBUTE", kNotDrawn},
    Entry{"AUTO", kNotDrawn},     Entry{"BOARD", kNotDrawn},
    Entry{"BUS", kNotDrawn},      Entry{"CHANGE", kChange},
    Entry{"CIRCLE", kCircle},     Entry{"CLASS", kNotDrawn},
    Entry{"CLOSE", kNotDrawn},    Entry{"CONNECT", kNotDrawn},
    Entry{"COPY", kNotDrawn},     Entry{"CUT", kNotDrawn},
    Entry{"DELETE", kNotDrawn},   Entry{"DESCRIPTION", kIgnored},
    Entry{"DISPLAY", kIgnored},   Entry{"DRC", kIgnored},
    Entry{"EDIT", kNotDrawn},     Entry{"ERC", kIgnored},
    Entry{"ERRORS", kIgnored},    Entry{"EXPORT", kIgnored},
    Entry{"FRAME", kNotDrawn},    Entry{"GATESWAP", kNotDrawn},
    Entry{"GRID", kGrid},         Entry{"GROUP", kNotDrawn},
    Entry{"HELP", kIgnored},      Entry{"HOLE", kHole},
    Entry{"INFO", kIgnored},      Entry{"INVOKE", kNotDrawn},
    Entry{"JUNCTION", kNotDrawn}, Entry{"LABEL", kNotDrawn},
    Entry{"LAYER", kLayer},       Entry{"LOCK", kNotDrawn},
    Entry{"MARK", kIgnored},      Entry{"MENU", kIgnored},
    Entry{"MIRROR", kNotDrawn},   Entry{"MITER", kNotDrawn},
    Entry{"MOVE", kNotDrawn},     Entry{"NAME", kNotDrawn},
    Entry{"NET", kNotDrawn},      Entry{"OPEN", kNotDrawn},
    Entry{"OPTIMIZE", kNotDrawn}, Entry{"PACKAGE", kNotDrawn},
    Entry{"PAD", kNotDrawn},      Entry{"PASTE", kNotDrawn},
    Entry{"PIN", kNotDrawn},      Entry{"PINSWAP", kNotDrawn},
    Entry{"POLYGON", kPolygon},   Entry{"PREFIX", kNotDrawn},
    Entry{"PRINT", kIgnored},     Entry{"QUIT", kNotDrawn},
    Entry{"RATSNEST", kIgnored},  Entry{"RECT", kRect},
    Entry{"REDO", kNotDrawn},     Entry{"REMOVE", kNotDrawn},
    Entry{"RENAME", kNotDrawn},   Entry{"REPLACE", kNotDrawn},
    Entry{"RIPUP", kNotDrawn},    Entry{"ROTATE", kNotDrawn},
    Entry{"ROUTE", kNotDrawn},    Entry{"RUN", kNotDrawn},
    Entry{"SCRIPT", kNotDrawn},   Entry{"SET", kIgnored},
    Entry{"SHOW", kIgnored},      Entry{"SIGNAL", kNotDrawn},
    Entry{"SMASH", kNotDrawn},    Entry{"SMD", kNotDrawn},
    Entry{"SPLIT", kNotDrawn},    Entry{"TECHNOLOGY", kNotDrawn},
    Entry{"TEXT", kText},         Entry{"UNDO", kNotDrawn},
    Entry{"UPDATE", kNotDrawn},   Entry{"USE", kIgnored},
    Entry{"VALUE", kNotDrawn},    Entry{"VIA", kVia},
    Entry{"WINDOW", kIgnored},    Entry{"WIRE", kWire},
    Entry{"WRITE", kIgnored},
}};

}  // namespace table

using table::kCommands;

}  // namespace

CommandWord ResolveCommand(std::string_view written) {
  const int index = kCommands.Match(written);
  if (index == kAmbiguous) return {CommandKind::kAmbiguous, {}};
  if (index == kNoMatch) return {CommandKind::kUnknown, {}};
  const Entry& entry = kCommands.At(index);
  return {entry.meaning, entry.word};
}

}  // namespace vortaniq::preview
