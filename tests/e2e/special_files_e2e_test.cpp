// Names that are not regular files, given to both front ends as the Gerber file and as the
// aperture file: a FIFO (whose opening would wait for a writer), a directory and a device that
// reads without end. Each is refused with the number a directory gets, and the run ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kWheel[] = "D010 draw 0.010inch x 0.010inch\r\n";
constexpr char kGerber[] = "D10*\r\nX1Y1D02*\r\nX2Y1D01*\r\nD02M02*\r\n";
constexpr auto kAllowed = std::chrono::seconds(10);

enum class Kind { kFifo, kDirectory, kEndlessDevice };

// Makes the special file and returns the name the run is given.
std::string MakeSpecial(const TempDir& dir, Kind kind) {
  switch (kind) {
    case Kind::kFifo:
      EXPECT_EQ(mkfifo((dir.path() / "SPECIAL").c_str(), 0666), 0);
      return "SPECIAL";
    case Kind::kDirectory:
      fs::create_directory(dir.path() / "SPECIAL");
      return "SPECIAL";
    case Kind::kEndlessDevice:
      return "/dev/zero";
  }
  return "";
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SpecialFilesEndToEnd, AreRefusedByBothFrontEndsWithoutWaiting) {
  const struct {
    const char* label;
    Kind kind;
  } kinds[] = {
      {"FIFO", Kind::kFifo}, {"directory", Kind::kDirectory}, {"/dev/zero", Kind::kEndlessDevice}};
  for (const auto& k : kinds) {
    for (const bool as_gerber : {true, false}) {
      SCOPED_TRACE(std::string(k.label) + (as_gerber ? " as the Gerber file" : " as apertures"));
      {
        SCOPED_TRACE("the dialogue");
        TempDir dir;
        dir.Write("BOARD.WHL", kWheel);
        dir.Write("BOARD.GBR", kGerber);
        const std::string special = MakeSpecial(dir, k.kind);
        const std::string wheel = as_gerber ? "BOARD.WHL" : special;
        const std::string gerber = as_gerber ? special : "BOARD.GBR";
        const BinaryRun run =
            RunBinary(dir.path(), "1\n" + wheel + "\n" + gerber + "\n1\nN\n101\n", {}, kAllowed);
        EXPECT_FALSE(run.hung) << run.output;
        // The error, then the menu again, where the input ends: the break.
        EXPECT_TRUE(Contains(run.output, "\nPath/file access error\n")) << run.output;
        EXPECT_EQ(run.exit_status, 130) << run.output;
        EXPECT_FALSE(dir.Exists("GBR-GBR.SCR"));
      }
      {
        SCOPED_TRACE("vortaniq convert");
        TempDir dir;
        dir.Write("BOARD.WHL", kWheel);
        dir.Write("BOARD.GBR", kGerber);
        const std::string special = MakeSpecial(dir, k.kind);
        const std::string wheel = as_gerber ? "BOARD.WHL" : special;
        const std::string gerber = as_gerber ? special : "BOARD.GBR";
        const BinaryRun run =
            RunBinary(dir.path(), "", {"convert", "--apertures", wheel, gerber}, kAllowed);
        EXPECT_FALSE(run.hung) << run.output;
        const std::string message =
            as_gerber
                ? "vortaniq: " + special + ": not converted: Path/file access error (error 75)\n"
                : "vortaniq: " + special +
                      ": the aperture table cannot be read: Path/file access error (error 75)\n";
        EXPECT_TRUE(Contains(run.output, message)) << run.output;
        EXPECT_EQ(run.exit_status, 1) << run.output;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
          const std::string name = entry.path().filename().string();
          EXPECT_TRUE(name == "BOARD.WHL" || name == "BOARD.GBR" || name == "SPECIAL" ||
                      name == "TX.SCR")
              << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vortaniq::testing
