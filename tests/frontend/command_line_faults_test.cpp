// `vortaniq convert` on a machine that fails: a full disk, a write-protected directory, a device
// error, no free file handle, while each of its files is read or written. Every run must say
// what failed, end with its status, leave the input files as they were, and leave no script
// that is not complete: under its final name or as a `.partial`.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frontend/command_line.h"
#include "platform/native_file_system.h"
#include "platform/numbered_error.h"
#include "support/captured_output.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace vortaniq {
namespace {

namespace fs = std::filesystem;
using Operation = FaultyFileSystem::Operation;
using testing::TempDir;

constexpr char kWheel[] = "D010 draw 0.010inch x 0.010inch\r\n";
// A few thousand bytes of script, and one label.
std::string Gerber() {
  std::string gerber = "D10*\r\nX0Y0D02*\r\nX0Y0D01*\r\n";
  for (int i = 1; i < 200; ++i) gerber += "X" + std::to_string(i * 100) + "Y0D01*\r\n";
  return gerber + "D02M02*\r\n";
}

std::set<std::string> NamesIn(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

struct CommandRun {
  int status;
  std::string errors;
};

CommandRun Convert(FileSystem& files, const std::vector<std::string_view>& arguments) {
  const testing::CapturedOutput output;
  const testing::CapturedOutput errors;
  const ExitStatus status = RunConvertCommand(arguments, files, output.stream(), errors.stream());
  return {static_cast<int>(status), errors.Text()};
}

TEST(ConvertCommandFaults, EachFailureIsToldAndLeavesNoHalfScript) {
  struct Case {
    const char* label;
    FaultyFileSystem::Fault fault;
    const char* message;
    std::set<std::string> written;  // besides the input files
  };
  const Case cases[] = {
      {"disk full in the script",
       {Operation::kWrite, kDiskFull, "GBR-GBR.SCR", 1000},
       "vortaniq: BOARD.GBR: not converted: Disk full (error 61)\n",
       {"TX.SCR", "board.svg"}},
      {"disk full at the script's last bytes",
       {Operation::kClose, kDiskFull, "GBR-GBR.SCR", 0},
       "vortaniq: BOARD.GBR: not converted: Disk full (error 61)\n",
       {"TX.SCR", "board.svg"}},
      {"disk full in TX.SCR",
       {Operation::kWrite, kDiskFull, "TX.SCR", 50},
       "vortaniq: TX.SCR: cannot be written: Disk full (error 61)\n",
       {"GBR-GBR.SCR"}},
      {"write-protected",
       {Operation::kOpenForWriting, kDiskWriteProtected, "", 0},
       "vortaniq: BOARD.GBR: not converted: Disk write protected (error 70)\n",
       {}},
      {"the script cannot be renamed",
       {Operation::kRename, kPathFileAccessError, "GBR-GBR.SCR", 0},
       "vortaniq: BOARD.GBR: not converted: Path/file access error (error 75)\n",
       {"TX.SCR", "board.svg"}},
      {"TX.SCR cannot be renamed",
       {Operation::kRename, kPathFileAccessError, "TX.SCR", 0},
       "vortaniq: TX.SCR: cannot be written: Path/file access error (error 75)\n",
       {"GBR-GBR.SCR"}},
      {"device error reading the Gerber file",
       {Operation::kRead, kDeviceIoError, "BOARD.GBR", 100},
       "vortaniq: BOARD.GBR: not converted: Device I/O error (error 57)\n",
       {"TX.SCR", "board.svg"}},
      {"device error reading the apertures",
       {Operation::kRead, kDeviceIoError, "BOARD.WHL", 10},
       "vortaniq: BOARD.WHL: the aperture table cannot be read: Device I/O error (error 57)\n",
       {}},
      {"no free handle for the Gerber file",
       {Operation::kOpenForReading, kTooManyFiles, "BOARD.GBR", 0},
       "vortaniq: BOARD.GBR: not converted: To many files (error 67)\n",
       {"TX.SCR", "board.svg"}},
      {"no free handle for the apertures",
       {Operation::kOpenForReading, kTooManyFiles, "BOARD.WHL", 0},
       "vortaniq: BOARD.WHL: the aperture table cannot be read: To many files (error 67)\n",
       {}},
      {"no free handle for the script",
       {Operation::kOpenForWriting, kTooManyFiles, "GBR-GBR", 0},
       "vortaniq: BOARD.GBR: not converted: To many files (error 67)\n",
       {"TX.SCR", "board.svg"}},
      // The picture fails: the scripts stay, and no picture, whole or half, is left.
      {"disk full in the picture",
       {Operation::kWrite, kDiskFull, "board.svg", 100},
       "vortaniq: board.svg: cannot write the picture: Disk full (error 61)\n",
       {"GBR-GBR.SCR", "TX.SCR"}},
      {"a script that fails to read back for the picture",
       {Operation::kRead, kDeviceIoError, "TX.SCR", 10},
       "vortaniq: TX.SCR: cannot be read for the preview: Device I/O error (error 57)\n",
       {"GBR-GBR.SCR", "TX.SCR"}},
      {"disk full in a layer's scratch file",
       {Operation::kWrite, kDiskFull, FaultyFileSystem::kScratchName, 0},
       "vortaniq: board.svg: cannot write a scratch file: Disk full (error 61)\n",
       {"GBR-GBR.SCR", "TX.SCR"}},
  };
  const std::string gerber = Gerber();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    dir.Write("BOARD.GBR", gerber);
    NativeFileSystem real;
    FaultyFileSystem files(real);
    files.Fail(c.fault);
    const CommandRun run =
        Convert(files, {"--apertures", "BOARD.WHL", "BOARD.GBR", "--preview", "board.svg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_EQ(dir.Read("BOARD.WHL"), kWheel);
    EXPECT_EQ(dir.Read("BOARD.GBR"), gerber);
    std::set<std::string> expected = c.written;
    expected.insert({"BOARD.WHL", "BOARD.GBR"});
    EXPECT_EQ(NamesIn(dir.path()), expected);
    // What was written is whole.
    if (c.written.count("GBR-GBR.SCR") != 0) {
      EXPECT_TRUE(dir.Read("GBR-GBR.SCR").ends_with("to GBR-GBR.SCR\r\n"));
    }
    if (c.written.count("TX.SCR") != 0) {
      EXPECT_TRUE(dir.Read("TX.SCR").ends_with("SET UNDO_LOG ON;\r\n"));
    }
  }
}

// A drill file's script and the files of an archive fail as a Gerber file's script does: told,
// status 1, no script left, the inputs as they were.
TEST(ConvertCommandFaults, DrillFilesAndArchivesLeaveNoHalfScript) {
  std::string drill = "M48\nINCH\nT1C0.03\n%\nT1\n";
  for (int i = 1; i < 200; ++i) drill += "X" + std::to_string(i) + ".0Y1.0\n";
  drill += "M30\n";
  const struct {
    const char* label;
    FaultyFileSystem::Fault fault;
    std::vector<std::string_view> arguments;
    const char* message;
    bool labels_written = true;  // a call with no file left to convert writes none
  } cases[] = {
      {"disk full in the drill script",
       {Operation::kWrite, kDiskFull, "GBR-DRL.SCR", 1000},
       {"BOARD.DRL"},
       "vortaniq: BOARD.DRL: not converted: Disk full (error 61)\n"},
      {"device error reading the drill file",
       {Operation::kRead, kDeviceIoError, "BOARD.DRL", 100},
       {"BOARD.DRL"},
       "vortaniq: BOARD.DRL: not converted: Device I/O error (error 57)\n"},
      {"device error reading the archive",
       {Operation::kRead, kDeviceIoError, "BOARD.ZIP", 0},
       {"BOARD.ZIP"},
       "vortaniq: BOARD.ZIP: not converted: Device I/O error (error 57)\n",
       false},
      {"disk full in the script of an archive's file",
       {Operation::kWrite, kDiskFull, "GBR-GBR.SCR", 1000},
       {"BOARD.ZIP"},
       "vortaniq: BOARD.ZIP/BOARD.GBR: not converted: Disk full (error 61)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.Write("BOARD.DRL", drill);
    testing::WriteZip(dir.path() / "BOARD.ZIP",
                      {{"BOARD.GBR", "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*X0Y0D02*" + Gerber()}});
    const std::string archive = dir.Read("BOARD.ZIP");
    NativeFileSystem real;
    FaultyFileSystem files(real);
    files.Fail(c.fault);
    const CommandRun run = Convert(files, c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    std::set<std::string> expected = {"BOARD.DRL", "BOARD.ZIP"};
    if (c.labels_written) expected.insert("TX.SCR");
    EXPECT_EQ(NamesIn(dir.path()), expected);
    EXPECT_EQ(dir.Read("BOARD.DRL"), drill);
    EXPECT_EQ(dir.Read("BOARD.ZIP"), archive);
  }
}

// A missing file is a bad argument: status 2, before anything is written.
TEST(ConvertCommandFaults, AMissingFileIsStatus2AndWritesNothing) {
  const struct {
    std::vector<std::string_view> arguments;
    const char* message;
  } cases[] = {
      {{"--apertures", "BOARD.WHL", "BOARD.GBR", "NONE.GBR"}, "vortaniq: NONE.GBR: no such file\n"},
      {{"--apertures", "NONE.WHL", "BOARD.GBR"}, "vortaniq: NONE.WHL: no such file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    dir.Write("BOARD.WHL", kWheel);
    dir.Write("BOARD.GBR", Gerber());
    NativeFileSystem files;
    const CommandRun run = Convert(files, c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, c.message);
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"BOARD.WHL", "BOARD.GBR"}));
  }
}

}  // namespace
}  // namespace vortaniq
