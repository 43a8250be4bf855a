#include "board/identify.h"

#include <gtest/gtest.h>

#include <string>

namespace vortaniq::board {
namespace {

// "1 name", "inner 2 attribute", "drill 45 content", "none".
std::string Told(const Identity& identity) {
  if (!identity.identified()) return "none";
  std::string told = identity.kind == FileKind::kDrill ? "drill " : "";
  told += identity.inner_order > 0 ? "inner " + std::to_string(identity.inner_order)
                                   : std::to_string(identity.layer);
  return told + " " + std::string(HowName(identity.how));
}

constexpr char kGerber[] = "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\n";
constexpr char kExcellon[] = "M48\nINCH,TZ\nT1C0.028\n%\nT1\nX1000Y1000\nM30\n";

struct Case {
  const char* label;
  const char* name;
  const char* opening;
  const char* told;
};

void Check(const Case& c) {
  SCOPED_TRACE(std::string(c.label) + ": " + c.name);
  EXPECT_EQ(Told(IdentifyFile(c.name, c.opening)), c.told);
}

TEST(Identify, ByTheFilesAttribute) {
  const Case cases[] = {
      {"top copper", "a.gbr", "%TF.FileFunction,Copper,L1,Top*%\n", "1 attribute"},
      {"an inner layer", "a.gbr", "%TF.FileFunction,Copper,L3,Inr,Plane*%", "inner 3 attribute"},
      {"bottom copper", "a.gbr", "%TF.FileFunction,Copper,L4,Bot*%", "16 attribute"},
      {"in a comment, as KiCad writes it without X2", "a.gbr",
       "G04 #@! TF.FileFunction,Soldermask,Bot*\n", "30 attribute"},
      {"top mask", "a.gbr", "%TF.FileFunction,Soldermask,Top*%", "29 attribute"},
      {"legend", "a.gbr", "%TF.FileFunction,Legend,Top*%", "21 attribute"},
      {"bottom legend", "a.gbr", "%TF.FileFunction,Legend,Bot*%", "22 attribute"},
      {"paste", "a.gbr", "%TF.FileFunction,Paste,Top*%", "31 attribute"},
      {"bottom paste", "a.gbr", "%TF.FileFunction,Paste,Bot*%", "32 attribute"},
      {"glue", "a.gbr", "%TF.FileFunction,Glue,Bot*%", "36 attribute"},
      {"profile", "a.gbr", "%TF.FileFunction,Profile,NP*%", "20 attribute"},
      {"V-cut", "a.gbr", "%TF.FileFunction,Vcut*%", "46 attribute"},
      {"a drill map", "a.gbr", "%TF.FileFunction,Drillmap*%", "48 attribute"},
      {"an assembly drawing", "a.gbr", "%TF.FileFunction,AssemblyDrawing,Top*%", "48 attribute"},
      {"holes drawn in Gerber", "a.gbr", "%TF.FileFunction,Plated,1,2,PTH*%", "44 attribute"},
      {"holes without plating in Gerber", "a.gbr", "%TF.FileFunction,NonPlated,1,2,NPTH*%",
       "45 attribute"},
      {"routed slots in Gerber", "a.gbr", "%TF.FileFunction,NonPlated,1,2,NPTH,Rout*%",
       "46 attribute"},
      {"beats the name", "board-F_Cu.gbr", "%TF.FileFunction,Copper,L2,Inr*%", "inner 2 attribute"},
      {"plated holes in an Excellon comment", "a.drl",
       "M48\n; #@! TF.FileFunction,Plated,1,2,PTH\nINCH\n", "drill 44 attribute"},
      {"unplated holes in an Excellon comment, against the name", "board-PTH.drl",
       "M48\n; #@! TF.FileFunction,NonPlated,1,2,NPTH\nINCH\n", "drill 45 attribute"},
      {"a function without a layer: the name decides", "board-F_Cu.gbr",
       "%TF.FileFunction,Other,Comment*%", "1 name"},
      {"a side it does not know", "a.gbr", "%TF.FileFunction,Legend,Both*%", "none"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Identify, ByTheNamesOfCadSystems) {
  const Case cases[] = {
      {"KiCad", "board-F_Cu.gbr", kGerber, "1 name"},
      {"KiCad", "board-B_Cu.gbr", kGerber, "16 name"},
      {"KiCad", "board-In1_Cu.gbr", kGerber, "inner 1 name"},
      {"KiCad", "board-In12_Cu.pho", kGerber, "inner 12 name"},
      {"KiCad", "board-F_Mask.gbr", kGerber, "29 name"},
      {"KiCad", "board-B_Mask.gbr", kGerber, "30 name"},
      {"KiCad", "board-F_SilkS.gbr", kGerber, "21 name"},
      {"KiCad", "board-B_Silkscreen.gbr", kGerber, "22 name"},
      {"KiCad", "board-F_Paste.gbr", kGerber, "31 name"},
      {"KiCad", "board-B_Paste.gbr", kGerber, "32 name"},
      {"KiCad", "board-Edge_Cuts.gbr", kGerber, "20 name"},
      {"KiCad", "board-F_Fab.gbr", kGerber, "48 name"},
      {"KiCad", "board-Dwgs_User.gbr", kGerber, "48 name"},
      {"KiCad", "board-B_Adhes.gbr", kGerber, "36 name"},
      {"KiCad 4", "board-F.Cu.gbr", kGerber, "1 name"},
      {"KiCad", "board-PTH.drl", kExcellon, "drill 44 name"},
      {"KiCad", "board-NPTH.drl", kExcellon, "drill 45 name"},
      {"KiCad", "board-NPTH-drl_map.gbr", kGerber, "48 name"},
      {"KiCad, Protel extensions", "board-In2_Cu.g2", kGerber, "inner 2 name"},
      {"Altium", "BOARD.GTL", kGerber, "1 name"},
      {"Altium", "BOARD.GBL", kGerber, "16 name"},
      {"Altium", "BOARD.G1", kGerber, "inner 1 name"},
      {"Altium", "BOARD.G30", kGerber, "inner 30 name"},
      {"Altium plane", "BOARD.GP2", kGerber, "inner 102 name"},
      {"Altium", "BOARD.GTO", kGerber, "21 name"},
      {"Altium", "BOARD.GBO", kGerber, "22 name"},
      {"Altium", "BOARD.GTS", kGerber, "29 name"},
      {"Altium", "BOARD.GBS", kGerber, "30 name"},
      {"Altium", "BOARD.GTP", kGerber, "31 name"},
      {"Altium", "BOARD.GBP", kGerber, "32 name"},
      {"Altium", "BOARD.GKO", kGerber, "20 name"},
      {"Altium", "BOARD.GM1", kGerber, "20 name"},
      {"Altium", "BOARD.GM2", kGerber, "48 name"},
      {"Altium", "BOARD.GML", kGerber, "46 name"},
      {"Altium drill drawing", "BOARD.GD1", kGerber, "48 name"},
      {"Altium drill guide", "BOARD.GG1", kGerber, "48 name"},
      {"Altium drill file", "BOARD.TXT", kExcellon, "drill 44 content"},
      {"Altium drill file without plating", "BOARD-RoundHoles-NonPlated.TXT", kExcellon,
       "drill 45 name"},
      {"Altium's comment on plating", "BOARD.TXT", "M48\n;TYPE=NON_PLATED\nINCH\n",
       "drill 45 content"},
      {"EAGLE", "board.cmp", kGerber, "1 name"},
      {"EAGLE", "board.sol", kGerber, "16 name"},
      {"EAGLE", "board.ly2", kGerber, "inner 2 name"},
      {"EAGLE", "board.plc", kGerber, "21 name"},
      {"EAGLE", "board.pls", kGerber, "22 name"},
      {"EAGLE", "board.stc", kGerber, "29 name"},
      {"EAGLE", "board.sts", kGerber, "30 name"},
      {"EAGLE", "board.crc", kGerber, "31 name"},
      {"EAGLE", "board.crs", kGerber, "32 name"},
      {"EAGLE", "board.dim", kGerber, "20 name"},
      {"EAGLE", "board.mil", kGerber, "46 name"},
      {"EAGLE", "board.drd", kExcellon, "drill 44 name"},
      {"EAGLE documentation print", "board.dcs", kGerber, "48 name"},
      {"EAGLE drill positions", "board.drp", kGerber, "48 name"},
      {"Tango", "board.SLK", kGerber, "21 name"},
      {"EAGLE 9", "copper_bottom.gbr", kGerber, "16 name"},
      {"EAGLE 9", "soldermask_top.gbr", kGerber, "29 name"},
      {"EAGLE 9", "silkscreen_bottom.gbr", kGerber, "22 name"},
      {"EAGLE 9", "profile.gbr", kGerber, "20 name"},
      {"EAGLE 9", "drill_1_16.xln", kExcellon, "drill 44 name"},
      {"gEDA pcb", "board.top.gbr", kGerber, "1 name"},
      {"gEDA pcb", "board.bottom.gbr", kGerber, "16 name"},
      {"gEDA pcb", "board.group1.gbr", kGerber, "inner 1 name"},
      {"gEDA pcb", "board.topsilk.gbr", kGerber, "21 name"},
      {"gEDA pcb", "board.bottommask.gbr", kGerber, "30 name"},
      {"gEDA pcb", "board.toppaste.gbr", kGerber, "31 name"},
      {"gEDA pcb", "board.outline.gbr", kGerber, "20 name"},
      {"gEDA pcb", "board.fab.gbr", kGerber, "48 name"},
      {"gEDA pcb", "board.plated-drill.cnc", kExcellon, "drill 44 name"},
      {"gEDA pcb", "board.unplated-drill.cnc", kExcellon, "drill 45 name"},
      {"gEDA pcb, older", "board.front.gbr", kGerber, "1 name"},
      {"gEDA pcb, older", "board.backsilk.gbr", kGerber, "22 name"},
      {"gEDA pcb, oldest", "board.pcb.output_componentmask.grb", kGerber, "29 name"},
      {"gEDA pcb, oldest: the solder side", "board.pcb.output_soldermask.grb", kGerber, "30 name"},
      {"OrCAD Layout", "board.TOP", kGerber, "1 name"},
      {"OrCAD Layout", "board.BOT", kGerber, "16 name"},
      {"OrCAD Layout", "board.SMT", kGerber, "29 name"},
      {"OrCAD Layout", "board.SSB", kGerber, "22 name"},
      {"OrCAD Layout", "board.SPT", kGerber, "31 name"},
      {"OrCAD Layout", "board.AST", kGerber, "48 name"},
      {"OrCAD Layout", "board.GND", kGerber, "inner 200 name"},
      {"OrCAD Layout", "board.IN1", kGerber, "inner 1 name"},
      {"OrCAD Layout drill drawing", "board.DRD", kGerber, "48 content"},
      {"OrCAD Layout drill file", "thruhole.tap", "%\nT1C0.028F200S100\nX002250Y002300\n",
       "drill 44 name"},
      {"Allegro", "TOP.art", kGerber, "1 name"},
      {"Allegro", "L2_GND.art", kGerber, "inner 2 name"},
      {"Allegro", "SOLDERMASK_TOP.art", kGerber, "29 name"},
      {"Allegro", "SILKSCREEN_BOTTOM.art", kGerber, "22 name"},
      {"Allegro", "PASTEMASK_TOP.art", kGerber, "31 name"},
      {"Allegro", "SMB.art", kGerber, "30 name"},
      {"Allegro", "OUTLINE.art", kGerber, "20 name"},
      {"Allegro drill drawing", "DRILL.art", kGerber, "48 content"},
      {"DipTrace", "Top.gbr", kGerber, "1 name"},
      {"DipTrace", "Bottom.gbr", kGerber, "16 name"},
      {"DipTrace", "TopMask.gbr", kGerber, "29 name"},
      {"DipTrace", "BottomSilk.gbr", kGerber, "22 name"},
      {"DipTrace", "TopPaste.gbr", kGerber, "31 name"},
      {"DipTrace", "BoardOutline.gbr", kGerber, "20 name"},
      {"DipTrace", "Inner1.gbr", kGerber, "inner 1 name"},
      {"Proteus", "board - CADCAM Top Copper.TXT", kGerber, "1 name"},
      {"Proteus", "board - CADCAM Inner 1.TXT", kGerber, "inner 1 name"},
      {"Proteus", "board - CADCAM Top Solder Resist.TXT", kGerber, "29 name"},
      {"Proteus", "board - CADCAM Bottom Silk Screen.TXT", kGerber, "22 name"},
      {"Proteus", "board - CADCAM Top SMT Paste Mask.TXT", kGerber, "31 name"},
      {"Proteus", "board - CADCAM Drill.TXT", kExcellon, "drill 44 name"},
      {"EasyEDA", "Gerber_TopLayer.GTL", kGerber, "1 name"},
      {"EasyEDA", "Gerber_InnerLayer2.G2", kGerber, "inner 2 name"},
      {"EasyEDA", "Gerber_TopSolderMaskLayer.GTS", kGerber, "29 name"},
      {"EasyEDA", "Gerber_BoardOutlineLayer.GKO", kGerber, "20 name"},
      {"EasyEDA", "Gerber_DrillDrawingLayer.GDD", kGerber, "48 name"},
      {"EasyEDA", "Drill_NPTH_Through.DRL", kExcellon, "drill 45 name"},
      {"EasyEDA", "Drill_PTH_Through.DRL", kExcellon, "drill 44 name"},
      {"VeriBest", "EtchLayer2Bottom.gdo", kGerber, "16 name"},
      {"the first layer of the stack", "l1-orig.grb", kGerber, "1 name"},
      {"the first layer of the stack", "Layer1.gbr", kGerber, "1 name"},
      {"a layer further down", "l3.grb", kGerber, "inner 3 name"},
      {"the first inner layer", "board-In1_Cu.gbr", kGerber, "inner 1 name"},
      {"the first inner layer", "Gerber_InnerLayer1.gbr", kGerber, "inner 1 name"},
      {"VeriBest", "AssemblyTop.gdo", kGerber, "48 name"},
      {"VeriBest", "ThruHolePlated.ncd", kExcellon, "drill 44 name"},
      {"milling", "board-milling.gbr", kGerber, "46 name"},
      {"outline", "outline.gbr", kGerber, "20 name"},
      {"edge", "board_edge.ger", kGerber, "20 name"},
      {"case does not matter", "BOARD-f_cu.GBR", kGerber, "1 name"},
      {"in a folder", "gerbers/board-B_Cu.gbr", kGerber, "16 name"},
      {"in a DOS folder", "GERBERS\\BOARD.GBL", kGerber, "16 name"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Identify, ByContentOrNotAtAll) {
  const Case cases[] = {
      {"Excellon under any name", "data.txt", kExcellon, "drill 44 content"},
      {"Excellon under a Gerber layer's name", "board.gtl", kExcellon, "drill 44 content"},
      {"a name that says nothing", "board.gbr", kGerber, "none"},
      {"a project name with a side in it is not read as one word", "laptop.gbr", kGerber, "none"},
      {"a drill file's name over a binary file", "BOARD.DRL", "T\x01\x02#v", "drill 44 name"},
      {"a text", "README", "Board notes\n", "none"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Identify, BoardFilesAreGerberOrExcellon) {
  EXPECT_TRUE(IsBoardFile(kGerber));
  EXPECT_TRUE(IsBoardFile(kExcellon));
  EXPECT_FALSE(IsBoardFile("Board notes\nFab: 1.6 mm FR4\n"));
  EXPECT_FALSE(IsBoardFile(""));
}

}  // namespace
}  // namespace vortaniq::board
