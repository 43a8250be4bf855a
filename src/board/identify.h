#pragma once

#include <cstddef>
#include <string_view>

#include "board/identity.h"

namespace vortaniq::board {

// The bytes of a file's start that it is identified by: enough for the attributes that CAD
// systems write at the top of a file.
inline constexpr std::size_t kIdentifyingBytes = 8192;

// What one file of a board is, by what tells it first: the attributes in the file, its name,
// its content. Excellon content makes a drill file whatever the name says; a name that says
// drill file over Gerber content (OrCAD's ".drd", Allegro's "DRILL.art") is a drill drawing.
// A file that nothing identifies comes back unidentified, with How::kDefault.
Identity IdentifyFile(std::string_view file_name, std::string_view opening);

// True when the opening shows a Gerber file or an Excellon drill file.
bool IsBoardFile(std::string_view opening);

}  // namespace vortaniq::board
