// gerbv's example boards, each folder given whole to `vortaniq convert --list`: the layer of
// every Gerber and drill file, and what told it. Skipped where gerbv's examples are not
// installed (scripts/install-deps).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

const std::filesystem::path kExamples = VORTANIQ_GERBV_EXAMPLES;

// The lines of standard output: those that are not the program's notes.
std::string Listing(const std::string& output) {
  std::istringstream lines(output);
  std::string listing;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("vortaniq: ")) listing += line + "\n";
  }
  return listing;
}

TEST(GerbvBoards, EveryFileOnItsLayer) {
  if (!std::filesystem::exists(kExamples / "hellboard")) {
    GTEST_SKIP() << "gerbv's examples are not installed (scripts/install-deps)";
  }
  const struct {
    const char* folder;
    const char* listing;
  } boards[] = {
      {"hellboard",
       "hellboard/hellboard.back.gbr\t16\tBottom\tname\n"
       "hellboard/hellboard.fab.gbr\t48\tDocument\tname\n"
       "hellboard/hellboard.front.gbr\t1\tTop\tname\n"
       "hellboard/hellboard.group1.gbr\t2\tRoute2\tname\n"
       "hellboard/hellboard.group2.gbr\t3\tRoute3\tname\n"
       "hellboard/hellboard.plated-drill.cnc\t44\tDrills\tname\n"},
      {"protel-pnp",
       "protel-pnp/SE_SG_IF_V2.GBL\t16\tBottom\tname\n"
       "protel-pnp/SE_SG_IF_V2.GBO\t22\tbPlace\tname\n"
       "protel-pnp/SE_SG_IF_V2.GBS\t30\tbStop\tname\n"
       "protel-pnp/SE_SG_IF_V2.GD1\t48\tDocument\tname\n"
       "protel-pnp/SE_SG_IF_V2.GG1\t48\tDocument\tname\n"
       "protel-pnp/SE_SG_IF_V2.GM1\t20\tDimension\tname\n"
       "protel-pnp/SE_SG_IF_V2.GM2\t48\tDocument\tname\n"
       "protel-pnp/SE_SG_IF_V2.GTL\t1\tTop\tname\n"
       "protel-pnp/SE_SG_IF_V2.GTO\t21\ttPlace\tname\n"
       "protel-pnp/SE_SG_IF_V2.GTS\t29\ttStop\tname\n"
       "protel-pnp/SE_SG_IF_V2.TXT\t44\tDrills\tcontent\n"},
      {"nollezappare",
       "nollezappare/AssemblyTop.gdo\t48\tDocument\tname\n"
       "nollezappare/EtchLayer2Bottom.gdo\t16\tBottom\tname\n"
       "nollezappare/ThruHolePlated.ncd\t44\tDrills\tname\n"},
      {"orcad",
       "orcad/rs232_cm.asb\t48\tDocument\tname\n"
       "orcad/rs232_cm.ast\t48\tDocument\tname\n"
       "orcad/rs232_cm.bot\t16\tBottom\tname\n"
       "orcad/rs232_cm.drd\t48\tDocument\tcontent\n"
       "orcad/rs232_cm.smb\t30\tbStop\tname\n"
       "orcad/rs232_cm.smt\t29\ttStop\tname\n"
       "orcad/rs232_cm.ssb\t22\tbPlace\tname\n"
       "orcad/rs232_cm.sst\t21\ttPlace\tname\n"
       "orcad/rs232_cm.top\t1\tTop\tname\n"
       "orcad/thruhole.tap\t44\tDrills\tname\n"},
      {"numpres",
       "numpres/numpres.pcb.output_componentmask.grb\t29\ttStop\tname\n"
       "numpres/numpres.pcb.output_componentsilk.grb\t21\ttPlace\tname\n"
       "numpres/numpres.pcb.output_group1.grb\t2\tRoute2\tname\n"
       "numpres/numpres.pcb.output_group2.grb\t3\tRoute3\tname\n"
       "numpres/numpres.pcb.output_plated-drill.grb\t44\tDrills\tname\n"
       "numpres/numpres.pcb.output_soldermask.grb\t30\tbStop\tname\n"
       "numpres/numpres.pcb.output_unplated-drill.grb\t45\tHoles\tname\n"},
      {"ekf2",
       "ekf2/d1.grb\t1\tTop\tdefault\n"
       "ekf2/drill0.exc\t44\tDrills\tname\n"
       "ekf2/drill1.exc\t44\tDrills\tname\n"
       "ekf2/drill20.exc\t44\tDrills\tname\n"
       "ekf2/drill30.exc\t44\tDrills\tname\n"
       "ekf2/gnd.grb\t6\tRoute6\tname\n"
       "ekf2/l0.grb\t1\tTop\tdefault\n"
       "ekf2/l1.grb\t1\tTop\tname\n"
       "ekf2/l2.grb\t2\tRoute2\tname\n"
       "ekf2/l3.grb\t3\tRoute3\tname\n"
       "ekf2/l4.grb\t4\tRoute4\tname\n"
       "ekf2/l5.grb\t5\tRoute5\tname\n"
       "ekf2/pow.grb\t1\tTop\tdefault\n"
       "ekf2/pow3.grb\t1\tTop\tdefault\n"
       "ekf2/resplan.grb\t1\tTop\tdefault\n"
       "ekf2/sieb0.grb\t1\tTop\tdefault\n"
       "ekf2/sieb1.grb\t1\tTop\tdefault\n"
       "ekf2/stp0.grb\t1\tTop\tdefault\n"
       "ekf2/stp1.grb\t1\tTop\tdefault\n"},
      {"thermal",
       "thermal/bpB.GP1\t2\tRoute2\tname\n"
       "thermal/dsp.GP1\t2\tRoute2\tname\n"},
      {"jj",
       "jj/l1-1.grb\t1\tTop\tname\n"
       "jj/l1-2.grb\t1\tTop\tname\n"
       "jj/l1-3.grb\t1\tTop\tname\n"
       "jj/l1-orig.grb\t1\tTop\tname\n"},
      {"amacro-ref",
       "amacro-ref/1.grb\t1\tTop\tdefault\n"
       "amacro-ref/full-ex.grb\t1\tTop\tdefault\n"
       "amacro-ref/gerbv_am_expression_bug.ger\t1\tTop\tdefault\n"
       "amacro-ref/jj1.drl\t44\tDrills\tname\n"
       "amacro-ref/jj1.grb\t1\tTop\tdefault\n"
       "amacro-ref/limit-ex.grb\t1\tTop\tdefault\n"
       "amacro-ref/stp0.grb\t1\tTop\tdefault\n"},
      {"dan",
       "dan/top.gbx\t1\tTop\tname\n"
       "dan/top_sr.gbx\t1\tTop\tname\n"},
      {"trailing",
       "trailing/cd1r2.1_sieb0.off\t1\tTop\tdefault\n"
       "trailing/cd1r2.1_sieb1.off\t1\tTop\tdefault\n"},
  };
  for (const auto& board : boards) {
    SCOPED_TRACE(board.folder);
    const BinaryRun run = RunBinary(kExamples, "", {"convert", "--list", board.folder});
    EXPECT_EQ(run.exit_status, 0) << run.output;
    EXPECT_EQ(Listing(run.output), board.listing);
  }
}

// Files that are neither Gerber nor drill files are passed over: Altium's binary drill file
// and its reports, the CAD system's own board file, texts and pictures.
TEST(GerbvBoards, FilesOfOtherKindsArePassedOver) {
  if (!std::filesystem::exists(kExamples / "protel-pnp")) {
    GTEST_SKIP() << "gerbv's examples are not installed (scripts/install-deps)";
  }
  const BinaryRun run = RunBinary(kExamples, "", {"convert", "--list", "protel-pnp", "hellboard"});
  for (const char* file : {"protel-pnp/SE_SG_IF_V2.DRL", "protel-pnp/SE_SG_IF_V2.DRR",
                           "protel-pnp/Assembly_Drawings.pdf", "protel-pnp/SE_SG_IF_V2.apr",
                           "hellboard/hellboard.pcb", "hellboard/README"}) {
    EXPECT_NE(run.output.find(std::string("vortaniq: ") + file +
                              ": passed over: neither a Gerber nor a drill file\n"),
              std::string::npos)
        << file << run.output;
  }
}

// hellboard converted whole: its copper, inner planes and drawing on their layers, one board
// script in the stack's order, its drill file's 360 vias after the copper and before the
// drawing.
TEST(GerbvBoards, HellboardConvertedIntoOneBoardScript) {
  if (!std::filesystem::exists(kExamples / "hellboard")) {
    GTEST_SKIP() << "gerbv's examples are not installed (scripts/install-deps)";
  }
  TempDir dir;
  const std::string folder = (kExamples / "hellboard").string();
  const BinaryRun run = RunBinary(dir.path(), "", {"convert", "--quiet", folder});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  const std::string drills = dir.Read("GBR-HELLBOARD-PLATED-DRILL-CNC.SCR");
  std::size_t vias = 0;
  for (std::size_t at = 0; (at = drills.find("\nVIA ", at)) != std::string::npos; ++at) ++vias;
  EXPECT_EQ(vias, 360U);
  std::string board;
  for (const char* script : {"GBR-HELLBOARD-FRONT-GBR.SCR", "GBR-HELLBOARD-GROUP1-GBR.SCR",
                             "GBR-HELLBOARD-GROUP2-GBR.SCR", "GBR-HELLBOARD-BACK-GBR.SCR",
                             "GBR-HELLBOARD-PLATED-DRILL-CNC.SCR", "GBR-HELLBOARD-FAB-GBR.SCR"}) {
    board += dir.Read(script);
  }
  EXPECT_TRUE(dir.Read("BOARD.SCR") == board + dir.Read("TX.SCR"));
  EXPECT_NE(dir.Read("GBR-HELLBOARD-BACK-GBR.SCR")
                .find("SET FILL_LAYER  16 10;\r\nSET FILL_LAYER  16 10;"),
            std::string::npos);
}

}  // namespace
}  // namespace vortaniq::testing
