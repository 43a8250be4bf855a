#pragma once

#include <optional>
#include <string_view>

#include "board/identity.h"

namespace vortaniq::board {

// The layer a file's name gives, as CAD systems name their files (in any case): by its
// extension (Altium and Protel ".GTL", ".G1", ".GP1", ".GM1"; EAGLE's CAM jobs ".cmp", ".sol",
// ".ly2", ".stc"; OrCAD Layout ".top", ".smt", ".sst"; drill files ".drl", ".xln", ".drd",
// ".tap", ".ncd", ".cnc", ...), or by the words of the name before it (KiCad "-F_Cu",
// "-In1_Cu", "-Edge_Cuts", "-NPTH"; gEDA pcb ".front", ".group1", ".topsilk", ".plated-drill";
// EasyEDA "TopSilkLayer"; DipTrace "TopMask"; Proteus "Top Copper", "Inner 1"; Allegro's
// "SOLDERMASK_TOP.art"; outline, edge, milling, fabrication and assembly drawings). The name may
// carry folders. Nothing when the name says nothing this program knows.
std::optional<Identity> IdentityByName(std::string_view file_name);

}  // namespace vortaniq::board
