#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/identity.h"

namespace vortaniq::board {

// `--layer PATTERN=N`: the files whose name or path matches the shell pattern go onto layer N.
struct LayerChoice {
  std::string pattern;
  int layer = 0;
};

// One file of a board as it was given, with what identifies it.
struct BoardFile {
  std::string path;
  Identity identity;
};

// Puts every file of a board onto its EAGLE layer: the inner copper layers numbered 2 to 15 in
// the order their files give (an inner layer beyond the fourteenth stays unidentified), a
// choice of the user's (the last that matches) over what identified the file, and
// `default_layer` with How::kDefault for a file nothing identifies. Returns the identities in
// the files' order, each with its layer.
std::vector<Identity> PlanBoard(std::span<const BoardFile> files,
                                std::span<const LayerChoice> choices, int default_layer);

// The files' indices in the order of the board's stack, from top to bottom: paste, silkscreen
// and solder mask above the top copper, the inner layers, the bottom copper and its mask,
// silkscreen and paste below it, then what goes through the whole board (outline, milling,
// holes) and the drawings; other layers after them by number. Files of one layer keep their
// order.
std::vector<std::size_t> StackOrder(std::span<const Identity> planned);

// A shell pattern ("*.gbo", "board-?_Cu.gbr", "*[Mm]ask*") matched against the whole of a name,
// without regard to case.
bool MatchesShellPattern(std::string_view name, std::string_view pattern);

}  // namespace vortaniq::board
