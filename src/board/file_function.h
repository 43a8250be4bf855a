#pragma once

#include <optional>
#include <string_view>

#include "board/identity.h"

namespace vortaniq::board {

// The layer a file's ".FileFunction" attribute gives, as the Gerber Layer Format Specification
// defines it: "%TF.FileFunction,Copper,L2,Inr*%" in a Gerber file, the same in a comment
// ("G04 #@! TF.FileFunction,Soldermask,Top*") and in the comment of an Excellon file
// ("; #@! TF.FileFunction,NonPlated,1,2,NPTH"). `excellon` tells the file's content: an
// Excellon file is a drill file, a Gerber file that draws holes a Gerber layer on the drill
// layers. Nothing when the opening has no such attribute or one of a function that has no
// EAGLE layer (Other, Pads, Carbonmask, ...).
std::optional<Identity> IdentityByAttribute(std::string_view opening, bool excellon);

}  // namespace vortaniq::board
