// `vortaniq convert BOARD.zip`: the files of a zip archive converted as if named one by one,
// through the real program, with archives written in a temporary directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace vortaniq::testing {
namespace {

constexpr char kTop[] = "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*X0Y0D02*X10000Y0D01*M02*\n";
constexpr char kBottom[] = "%FSLAX24Y24*%%MOIN*%%ADD11C,0.05*%D11*X5000Y5000D03*M02*\n";

BinaryRun Convert(const TempDir& dir, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"convert"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunBinary(dir.path(), "", command);
}

// A script without its last line, which names the file it was converted from.
std::string WithoutSourceLine(const std::string& script) {
  const std::size_t last = script.rfind("# 'converted from ");
  return script.substr(0, last);
}

TEST(ArchiveConversion, EveryFileOfTheArchiveAsIfNamedOneByOne) {
  TempDir loose;
  loose.Write("top.gbr", kTop);
  loose.Write("bot.gbr", kBottom);
  ASSERT_EQ(Convert(loose, {"top.gbr", "bot.gbr"}).exit_status, 0);

  TempDir dir;
  WriteZip(dir.path() / "board.zip",
           {{"gerber/", "", true}, {"gerber/top.gbr", kTop}, {"bot.gbr", kBottom}});
  const BinaryRun run = Convert(dir, {"board.zip"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output,
            "vortaniq: board.zip/gerber/top.gbr -> 1 Top: 1 wire, 0 arcs, 0 flashes, 0 "
            "regions, 0 labels, 0 warnings\n"
            "vortaniq: board.zip/bot.gbr -> 16 Bottom: 0 wires, 0 arcs, 1 flash, 0 "
            "regions, 0 labels, 0 warnings\n");
  for (const char* script : {"GBR-TOP-GBR.SCR", "GBR-BOT-GBR.SCR"}) {
    SCOPED_TRACE(script);
    EXPECT_EQ(WithoutSourceLine(dir.Read(script)), WithoutSourceLine(loose.Read(script)));
  }
  EXPECT_NE(dir.Read("GBR-TOP-GBR.SCR").find("converted from BOARD.ZIP/GERBER/TOP.GBRto "),
            std::string::npos);
  EXPECT_FALSE(dir.Exists("gerber"));  // nothing unpacked
  EXPECT_FALSE(dir.Exists("bot.gbr"));
}

// --output takes an archive of one file, as it takes one file; an archive of several is refused
// with it, as a folder is.
TEST(ArchiveConversion, OutputForAnArchiveOfOneFile) {
  TempDir dir;
  WriteZip(dir.path() / "one.zip", {{"top.gbr", kTop}});
  WriteZip(dir.path() / "two.zip", {{"top.gbr", kTop}, {"bot.gbr", kBottom}});
  dir.Write("out/.keep", "");
  EXPECT_EQ(Convert(dir, {"--quiet", "one.zip"}).exit_status, 0);
  EXPECT_TRUE(dir.Exists("GBR-GBR.SCR"));
  EXPECT_EQ(Convert(dir, {"--quiet", "one.zip", "-o", "out/one.scr"}).exit_status, 0);
  EXPECT_TRUE(dir.Exists("out/one.scr"));
  const BinaryRun several = Convert(dir, {"--quiet", "two.zip", "-o", "out/x.scr"});
  EXPECT_EQ(several.exit_status, 2);
  EXPECT_EQ(several.output, "vortaniq convert: --output takes one Gerber file only (try --help)\n");
  EXPECT_FALSE(dir.Exists("out/x.scr"));
}

// An archive that is refused is told and leaves no script; the call's other files are
// converted, and the status is 1. A script never replaces the archive its file comes from.
TEST(ArchiveConversion, RefusedArchivesAndTheArchiveItselfAsAScript) {
  TempDir dir;
  dir.Write("top.gbr", kTop);
  WriteZip(dir.path() / "evil.zip", {{"../top.gbr", kBottom}});
  WriteZip(dir.path() / "empty.zip", {{"gerber/", "", true}});
  dir.Write("text.zip", "no archive\n");
  const BinaryRun run = Convert(dir, {"evil.zip", "top.gbr", "empty.zip", "text.zip"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output,
            "vortaniq: evil.zip: not converted: the archive is refused: it holds a name with "
            "\"..\": \"../top.gbr\"\n"
            "vortaniq: empty.zip: not converted: the archive holds no file\n"
            "vortaniq: text.zip: not converted: the archive is refused: not a zip archive "
            "(Unrecognized archive format)\n"
            "vortaniq: top.gbr -> 1 Top: 1 wire, 0 arcs, 0 flashes, 0 regions, 0 labels, "
            "0 warnings\n");
  EXPECT_EQ(dir.Read("top.gbr"), kTop);

  WriteZip(dir.path() / "one.zip", {{"top.gbr", kTop}});
  const BinaryRun over = Convert(dir, {"one.zip", "--output", "one.zip"});
  EXPECT_EQ(over.exit_status, 2);
  EXPECT_EQ(over.output,
            "vortaniq: one.zip/top.gbr: an input file, which the script of one.zip/top.gbr would "
            "replace; nothing converted\n");
}

}  // namespace
}  // namespace vortaniq::testing
