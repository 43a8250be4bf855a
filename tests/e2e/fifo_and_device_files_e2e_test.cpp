// Names that are not regular files, given to both front ends as the Gerber file and as the
// aperture file: a FIFO (whose opening would wait for a writer), a directory and a device that
// reads without end. Each is refused with the number a directory gets, and the run ends. As the
// files the command line writes, a FIFO and a device are written in place and stay what they are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Makes the file that is no regular file and returns the name the run is given.
std::string MakeNonRegularFile(const TempDir& dir, Kind kind) {
  switch (kind) {
    case Kind::kFifo:
      EXPECT_EQ(mkfifo((dir.path() / "ODD").c_str(), 0666), 0);
      return "ODD";
    case Kind::kDirectory:
      fs::create_directory(dir.path() / "ODD");
      return "ODD";
    case Kind::kEndlessDevice:
      return "/dev/zero";
  }
  return "";
}

// A directory with the sample files and the odd one, named as the aperture or the Gerber file.
struct Setting {
  TempDir dir;
  std::string odd;
  std::string wheel;
  std::string gerber;

  Setting(Kind kind, bool as_gerber) {
    dir.Write("BOARD.WHL", kWheel);
    dir.Write("BOARD.GBR", kGerber);
    odd = MakeNonRegularFile(dir, kind);
    wheel = as_gerber ? "BOARD.WHL" : odd;
    gerber = as_gerber ? odd : "BOARD.GBR";
  }
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(NonRegularFilesEndToEnd, AreRefusedByBothFrontEndsWithoutWaiting) {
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
        const Setting setting(k.kind, as_gerber);
        const TempDir& dir = setting.dir;
        const BinaryRun run =
            RunBinary(dir.path(), "1\n" + setting.wheel + "\n" + setting.gerber + "\n1\nN\n101\n",
                      {}, kAllowed);
        EXPECT_FALSE(run.hung) << run.output;
        // The error, then the menu again, where the input ends: the break.
        EXPECT_TRUE(Contains(run.output, "\nPath/file access error\n")) << run.output;
        EXPECT_EQ(run.exit_status, 130) << run.output;
        EXPECT_FALSE(dir.Exists("GBR-GBR.SCR"));
      }
      {
        SCOPED_TRACE("vortaniq convert");
        const Setting setting(k.kind, as_gerber);
        const TempDir& dir = setting.dir;
        const std::string& odd = setting.odd;
        const BinaryRun run = RunBinary(
            dir.path(), "", {"convert", "--apertures", setting.wheel, setting.gerber}, kAllowed);
        EXPECT_FALSE(run.hung) << run.output;
        // A folder in place of a Gerber file is a board's folder, here one without a board.
        const std::string message =
            !as_gerber ? "vortaniq: " + odd +
                             ": the aperture table cannot be read: Path/file access error (error "
                             "75)\n"
            : k.kind == Kind::kDirectory
                ? "vortaniq: " + odd + ": no Gerber or drill file in it\n"
                : "vortaniq: " + odd + ": not converted: Path/file access error (error 75)\n";
        EXPECT_TRUE(Contains(run.output, message)) << run.output;
        EXPECT_EQ(run.exit_status, 1) << run.output;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
          const std::string name = entry.path().filename().string();
          EXPECT_TRUE(name == "BOARD.WHL" || name == "BOARD.GBR" || name == "ODD" ||
                      name == "TX.SCR")
              << name;
        }
      }
    }
  }
}

bool IsFifo(const fs::path& path) { return fs::status(path).type() == fs::file_type::fifo; }
bool IsCharacterDevice(const fs::path& path) {
  return fs::status(path).type() == fs::file_type::character;
}

// A script into a FIFO that a reader holds open, the labels and the picture into /dev/null: each
// is written where it stands, none is replaced by a renamed file (which would put a file in
// place of /dev/null for a user allowed to do so).
TEST(NonRegularFilesEndToEnd, FifoAndDeviceOutputsAreWrittenInPlace) {
  TempDir dir;
  dir.Write("BOARD.WHL", kWheel);
  dir.Write("BOARD.GBR", kGerber);
  const fs::path fifo = dir.path() / "OUT.SCR";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const BinaryRun run = RunBinary(dir.path(), "",
                                  {"convert", "--apertures", "BOARD.WHL", "--output", "OUT.SCR",
                                   "--labels", "/dev/null", "BOARD.GBR"},
                                  kAllowed);
  std::string script;
  char bytes[4096];
  for (ssize_t count = 0; (count = read(reader, bytes, sizeof bytes)) > 0;) {
    script.append(bytes, static_cast<std::size_t>(count));
  }
  close(reader);
  EXPECT_FALSE(run.hung) << run.output;
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_TRUE(Contains(script, "WIRE")) << script;
  EXPECT_TRUE(Contains(script, "# 'converted from BOARD.GBR")) << script;
  EXPECT_TRUE(IsFifo(fifo));
  EXPECT_TRUE(IsCharacterDevice("/dev/null"));
  EXPECT_FALSE(dir.Exists("OUT.SCR.partial"));
  EXPECT_FALSE(fs::exists("/dev/null.partial"));

  dir.Write("PLAIN.SCR", "WIRE 10 (0 0) (100 100);\r\n");
  const BinaryRun preview =
      RunBinary(dir.path(), "", {"preview", "PLAIN.SCR", "--output", "/dev/null"}, kAllowed);
  EXPECT_EQ(preview.exit_status, 0) << preview.output;
  EXPECT_TRUE(IsCharacterDevice("/dev/null"));
  EXPECT_FALSE(fs::exists("/dev/null.partial"));
}

}  // namespace
}  // namespace vortaniq::testing
