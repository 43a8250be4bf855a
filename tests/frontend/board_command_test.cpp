// `vortaniq convert` on whole boards, as CAD systems write them: the real program over tiny
// files in a temporary directory, each file's layer as `--list` tells it and as its script
// draws it, and the board script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

constexpr char kGerber[] =
    "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\n%ADD11C,0.060*%\nD11*\nX1000Y1000D03*\nD10*\n"
    "X0Y0D02*\nX10000Y0D01*\nM02*\n";
constexpr char kExcellon[] = "M48\nINCH,TZ\nT1C0.028\n%\nT1\nX01000Y01000\nM30\n";

BinaryRun Convert(const TempDir& dir, const std::vector<std::string>& arguments) {
  std::vector<std::string> call{"convert"};
  call.insert(call.end(), arguments.begin(), arguments.end());
  return RunBinary(dir.path(), "", call);
}

struct Listed {
  std::string file;
  std::string line;  // what --list prints after the file's name

  // Drill files hold Excellon, the others Gerber.
  [[nodiscard]] const char* content() const {
    return line.starts_with("44\t") || line.starts_with("45\t") ? kExcellon : kGerber;
  }
};

// One board of each CAD system's naming, every file on its layer.
TEST(BoardCommand, EachCadSystemsBoardIsListedLayerByLayer) {
  const struct {
    const char* system;
    std::vector<Listed> files;
  } boards[] = {
      {"KiCad",
       {{"pcb-F_Cu.gbr", "1\tTop\tname"},
        {"pcb-In1_Cu.gbr", "2\tRoute2\tname"},
        {"pcb-In2_Cu.gbr", "3\tRoute3\tname"},
        {"pcb-B_Cu.gbr", "16\tBottom\tname"},
        {"pcb-F_Mask.gbr", "29\ttStop\tname"},
        {"pcb-B_Silkscreen.gbr", "22\tbPlace\tname"},
        {"pcb-F_Paste.gbr", "31\ttCream\tname"},
        {"pcb-Edge_Cuts.gbr", "20\tDimension\tname"},
        {"pcb-PTH.drl", "44\tDrills\tname"},
        {"pcb-NPTH.drl", "45\tHoles\tname"}}},
      {"KiCad with Protel extensions",
       {{"pcb-F_Cu.gtl", "1\tTop\tname"},
        {"pcb-In1_Cu.g2", "2\tRoute2\tname"},
        {"pcb-B_Cu.gbl", "16\tBottom\tname"},
        {"pcb-Edge_Cuts.gm1", "20\tDimension\tname"}}},
      {"EAGLE CAM job",
       {{"pcb.cmp", "1\tTop\tname"},
        {"pcb.ly2", "2\tRoute2\tname"},
        {"pcb.ly15", "3\tRoute3\tname"},
        {"pcb.sol", "16\tBottom\tname"},
        {"pcb.plc", "21\ttPlace\tname"},
        {"pcb.sts", "30\tbStop\tname"},
        {"pcb.crc", "31\ttCream\tname"},
        {"pcb.dim", "20\tDimension\tname"},
        {"pcb.drd", "44\tDrills\tname"}}},
      {"Altium",
       {{"PCB.GTL", "1\tTop\tname"},
        {"PCB.G1", "2\tRoute2\tname"},
        {"PCB.GP1", "3\tRoute3\tname"},
        {"PCB.GBL", "16\tBottom\tname"},
        {"PCB.GTO", "21\ttPlace\tname"},
        {"PCB.GBS", "30\tbStop\tname"},
        {"PCB.GBP", "32\tbCream\tname"},
        {"PCB.GKO", "20\tDimension\tname"},
        {"PCB.GM13", "48\tDocument\tname"},
        {"PCB.TXT", "44\tDrills\tcontent"}}},
      {"gEDA pcb",
       {{"pcb.top.gbr", "1\tTop\tname"},
        {"pcb.group1.gbr", "2\tRoute2\tname"},
        {"pcb.bottom.gbr", "16\tBottom\tname"},
        {"pcb.topsilk.gbr", "21\ttPlace\tname"},
        {"pcb.bottommask.gbr", "30\tbStop\tname"},
        {"pcb.outline.gbr", "20\tDimension\tname"},
        {"pcb.fab.gbr", "48\tDocument\tname"},
        {"pcb.plated-drill.cnc", "44\tDrills\tname"},
        {"pcb.unplated-drill.cnc", "45\tHoles\tname"}}},
      {"OrCAD Layout",
       {{"pcb.top", "1\tTop\tname"},
        {"pcb.gnd", "2\tRoute2\tname"},
        {"pcb.bot", "16\tBottom\tname"},
        {"pcb.smt", "29\ttStop\tname"},
        {"pcb.ssb", "22\tbPlace\tname"},
        {"pcb.ast", "48\tDocument\tname"},
        {"thruhole.tap", "44\tDrills\tname"}}},
      {"Allegro",
       {{"TOP.art", "1\tTop\tname"},
        {"L2_GND.art", "2\tRoute2\tname"},
        {"BOTTOM.art", "16\tBottom\tname"},
        {"SOLDERMASK_TOP.art", "29\ttStop\tname"},
        {"SILKSCREEN_BOTTOM.art", "22\tbPlace\tname"},
        {"OUTLINE.art", "20\tDimension\tname"},
        {"FAB.art", "48\tDocument\tname"}}},
      {"DipTrace",
       {{"Top.gbr", "1\tTop\tname"},
        {"Bottom.gbr", "16\tBottom\tname"},
        {"TopMask.gbr", "29\ttStop\tname"},
        {"BottomSilk.gbr", "22\tbPlace\tname"},
        {"TopPaste.gbr", "31\ttCream\tname"},
        {"BoardOutline.gbr", "20\tDimension\tname"},
        {"Through.drl", "44\tDrills\tname"}}},
      {"Proteus",
       {{"pcb - CADCAM Top Copper.TXT", "1\tTop\tname"},
        {"pcb - CADCAM Inner 1.TXT", "2\tRoute2\tname"},
        {"pcb - CADCAM Bottom Copper.TXT", "16\tBottom\tname"},
        {"pcb - CADCAM Top Solder Resist.TXT", "29\ttStop\tname"},
        {"pcb - CADCAM Top Silk Screen.TXT", "21\ttPlace\tname"},
        {"pcb - CADCAM Drill.TXT", "44\tDrills\tname"}}},
      {"EasyEDA",
       {{"Gerber_TopLayer.GTL", "1\tTop\tname"},
        {"Gerber_InnerLayer1.G1", "2\tRoute2\tname"},
        {"Gerber_BottomLayer.GBL", "16\tBottom\tname"},
        {"Gerber_TopSolderMaskLayer.GTS", "29\ttStop\tname"},
        {"Gerber_BottomSilkLayer.GBO", "22\tbPlace\tname"},
        {"Gerber_BoardOutlineLayer.GKO", "20\tDimension\tname"},
        {"Drill_PTH_Through.DRL", "44\tDrills\tname"},
        {"Drill_NPTH_Through.DRL", "45\tHoles\tname"}}},
      {"milling and outline names",
       {{"pcb.mil", "46\tMilling\tname"},
        {"pcb.gml", "46\tMilling\tname"},
        {"pcb-outline.gbr", "20\tDimension\tname"},
        {"edge.gbr", "20\tDimension\tname"}}},
      {"names that say nothing", {{"pcb.gbr", "1\tTop\tdefault"}, {"art.pho", "1\tTop\tdefault"}}},
  };
  for (const auto& board : boards) {
    SCOPED_TRACE(board.system);
    TempDir dir;
    std::vector<std::string> arguments{"--list"};
    std::string expected;
    for (const Listed& file : board.files) {
      dir.Write(file.file, file.content());
      arguments.push_back(file.file);
      expected += file.file + "\t" + file.line + "\n";
    }
    const BinaryRun run = Convert(dir, arguments);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, expected);
    // Nothing is written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              static_cast<long>(board.files.size()));
  }
}

// The attributes a file holds come before its name, and a user's choice before both.
TEST(BoardCommand, AttributesFirstAndTheUsersChoiceOverAll) {
  TempDir dir;
  dir.Write("a.gbr", std::string("%TF.FileFunction,Copper,L3,Inr*%\n") + kGerber);
  dir.Write("b.gbr", std::string("G04 #@! TF.FileFunction,Legend,Bot*\n") + kGerber);
  dir.Write("c.gbr", std::string("%TF.FileFunction,Copper,L2,Inr*%\n") + kGerber);
  dir.Write("holes.drl", "M48\n; #@! TF.FileFunction,NonPlated,1,2,NPTH\nINCH\nT1C0.1\n%\n");
  dir.Write("pcb.gbo", kGerber);
  EXPECT_EQ(Convert(dir, {"--list", "a.gbr", "b.gbr", "c.gbr", "holes.drl", "pcb.gbo"}).output,
            "a.gbr\t3\tRoute3\tattribute\n"
            "b.gbr\t22\tbPlace\tattribute\n"
            "c.gbr\t2\tRoute2\tattribute\n"
            "holes.drl\t45\tHoles\tattribute\n"
            "pcb.gbo\t22\tbPlace\tname\n");
  EXPECT_EQ(Convert(dir, {"--list", "--layer", "*.GBO=26", "--layer=b.gbr=27", "--layer",
                          "./c.*=200", "pcb.gbo", "b.gbr", "./c.gbr"})
                .output,
            "pcb.gbo\t26\tbNames\toption\n"
            "b.gbr\t27\ttValues\toption\n"
            "./c.gbr\t200\t\toption\n");
}

// A folder is a board: its files by name, those that are neither Gerber nor drill files passed
// over. Each Gerber file is drawn on its layer, flashes and traces alike; the drill file waits;
// BOARD.SCR holds the scripts in the stack's order (the drill file's holes after the copper
// and outline) and the labels.
TEST(BoardCommand, AFolderConvertedIntoOneBoardScript) {
  TempDir dir;
  dir.Write("out/pcb-B_Cu.gbr", kGerber);
  dir.Write("out/pcb-F_Cu.gbr", kGerber);
  dir.Write("out/pcb-F_Mask.gbr", kGerber);
  dir.Write("out/pcb-In1_Cu.gbr", kGerber);
  dir.Write("out/pcb-Edge_Cuts.gbr", kGerber);
  dir.Write("out/pcb-PTH.drl", kExcellon);
  dir.Write("out/pcb-job.gbrjob", "{\n  \"Header\": {}\n}\n");
  dir.Write("out/.hidden.gbr", kGerber);
  std::filesystem::create_directory(dir.path() / "out" / "sub");
  const BinaryRun run = Convert(dir, {"out"});
  EXPECT_EQ(run.exit_status, 0);
  const char* summary = ": 1 wire, 0 arcs, 1 flash, 0 regions, 0 labels, 0 warnings\n";
  EXPECT_EQ(run.output,
            "vortaniq: out/pcb-job.gbrjob: passed over: neither a Gerber nor a drill file\n"
            "vortaniq: out/pcb-B_Cu.gbr -> 16 Bottom" +
                std::string(summary) + "vortaniq: out/pcb-Edge_Cuts.gbr -> 20 Dimension" + summary +
                "vortaniq: out/pcb-F_Cu.gbr -> 1 Top" + summary +
                "vortaniq: out/pcb-F_Mask.gbr -> 29 tStop" + summary +
                "vortaniq: out/pcb-In1_Cu.gbr -> 2 Route2" + summary +
                "vortaniq: out/pcb-PTH.drl -> 44 Drills: 0 holes, 1 via, 0 slots, 0 warnings\n");
  const struct {
    const char* script;
    const char* layer;
  } scripts[] = {{"GBR-PCB-F_MASK-GBR.SCR", "29"},
                 {"GBR-PCB-F_CU-GBR.SCR", "1"},
                 {"GBR-PCB-IN1_CU-GBR.SCR", "2"},
                 {"GBR-PCB-B_CU-GBR.SCR", "16"},
                 {"GBR-PCB-EDGE_CUTS-GBR.SCR", "20"}};
  std::string board;
  for (const auto& s : scripts) {
    SCOPED_TRACE(s.script);
    const std::string script = dir.Read(s.script);
    const std::string layer = s.layer;
    for (const std::string& line :
         {"CHANGE LAYER  " + layer + " ;\r\n",
          "SET FILL_LAYER  " + layer + " 10;\r\nSET FILL_LAYER  " + layer + " 10;\r\n",
          "CH LAYER  " + layer + " ;\r\nCIRCLE"}) {
      EXPECT_NE(script.find(line), std::string::npos) << line << script;
    }
    board += script;
  }
  const std::string drills = dir.Read("GBR-PCB-PTH-DRL.SCR");
  EXPECT_NE(drills.find("CHANGE DRILL  28.0000;\r\nVIA  44.0000 ROUND (   100.00    100.00);"),
            std::string::npos)
      << drills;
  EXPECT_EQ(dir.Read("BOARD.SCR"), board + drills + dir.Read("TX.SCR"));
  EXPECT_FALSE(dir.Exists("GBR--HIDDEN-GBR.SCR"));
}

// One file gets no board script unless one is asked for; a folder without a board is told.
TEST(BoardCommand, TheBoardScriptOfOneFileAndAnEmptyFolder) {
  TempDir dir;
  dir.Write("pcb.gtl", kGerber);
  std::filesystem::create_directory(dir.path() / "empty");
  EXPECT_EQ(Convert(dir, {"--quiet", "pcb.gtl"}).exit_status, 0);
  EXPECT_FALSE(dir.Exists("BOARD.SCR"));
  EXPECT_EQ(Convert(dir, {"--quiet", "pcb.gtl", "--board", "ONE.SCR"}).exit_status, 0);
  EXPECT_EQ(dir.Read("ONE.SCR"), dir.Read("GBR-GTL.SCR") + dir.Read("TX.SCR"));

  const BinaryRun empty = Convert(dir, {"empty"});
  EXPECT_EQ(empty.exit_status, 1);
  EXPECT_EQ(empty.output, "vortaniq: empty: no Gerber or drill file in it\n");
}

}  // namespace
}  // namespace vortaniq::testing
