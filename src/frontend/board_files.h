#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "board/board_plan.h"
#include "platform/file_system.h"

namespace vortaniq {

// The files of a call, each identified: a file as given, and for a folder every regular file in
// it, by name, that holds Gerber or Excellon data (the others are passed over with a note on
// `errors`). A file that cannot be read is kept, unidentified, for its conversion to report.
struct GatheredFiles {
  std::vector<board::BoardFile> files;
  // False when a folder could not be listed or holds no Gerber or drill file (told on
  // `errors`).
  bool complete = true;
};
GatheredFiles GatherBoardFiles(FileSystem& files, const std::vector<std::string>& operands,
                               std::FILE* errors);

// "1 Top", "44 Drills"; "101" for a layer EAGLE has no name for.
std::string LayerText(int layer);

// `--list`: one line per file, "FILE<TAB>LAYER<TAB>LAYER NAME<TAB>HOW".
void PrintLayerList(std::FILE* output, const std::vector<board::BoardFile>& files,
                    const std::vector<board::Identity>& planned);

}  // namespace vortaniq
