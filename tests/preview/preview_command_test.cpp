// `vortaniq preview` as the user runs it, and its failures: bad arguments, scripts that cannot
// be read, a full disk.
#include "preview/preview_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numbered_error.h"
#include "platform/posix_file_system.h"
#include "support/captured_output.h"
#include "support/faulty_file_system.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::preview::testing {
namespace {

using vortaniq::testing::BinaryRun;
using vortaniq::testing::CapturedOutput;
using vortaniq::testing::RunBinary;
using vortaniq::testing::TempDir;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

void CopyFixtures(const TempDir& dir) {
  for (const char* name : {"sample_board.scr", "sample_board_labels.scr"}) {
    dir.Write(name, TempDir::ReadFile(std::string(VORTANIQ_FIXTURES) + "/" + name));
  }
}

TEST(PreviewCommand, DrawsTheScriptsBesideTheFirst) {
  TempDir dir;
  CopyFixtures(dir);
  dir.Write("extra.scr", "PAD (0 0);\npad (1 1);\nFROB;\n");
  const BinaryRun run = RunBinary(
      dir.path(), "", {"preview", "sample_board.scr", "sample_board_labels.scr", "extra.scr"});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "wrote sample_board.svg")) << run.output;
  EXPECT_TRUE(Contains(run.output, "not drawn: PAD, 2 times\n")) << run.output;
  EXPECT_TRUE(Contains(run.output, "not drawn: FROB (unknown command), 1 time\n")) << run.output;
  const std::string svg = dir.Read("sample_board.svg");
  EXPECT_TRUE(Contains(svg, "<g id=\"layer-1\"")) << svg;
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_FALSE(dir.Exists("sample_board.svg.partial"));
}

TEST(PreviewCommand, OutputNamedByOption) {
  TempDir dir;
  CopyFixtures(dir);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"preview", "--output", "a.svg", "sample_board.scr"},
        std::vector<std::string>{"preview", "sample_board.scr", "-o", "sub/../a.svg"},
        std::vector<std::string>{"preview", "--output=a.svg", "sample_board.scr"}}) {
    SCOPED_TRACE(args[1]);
    std::filesystem::create_directories(dir.path() / "sub");
    std::filesystem::remove(dir.path() / "a.svg");
    EXPECT_EQ(RunBinary(dir.path(), "", args).exit_status, 0);
    EXPECT_TRUE(dir.Exists("a.svg"));
  }
}

// "-" is a script of that name, not standard input, and its picture is "-.svg".
TEST(PreviewCommand, ALoneDashIsAScriptNamedSo) {
  TempDir dir;
  dir.Write("-", "GRID MIL;\nWIRE 10 (0 0) (100 0);\n");
  const BinaryRun run = RunBinary(dir.path(), "FROB;\n", {"preview", "-"});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(run.output, "wrote -.svg\n");
  EXPECT_TRUE(Contains(dir.Read("-.svg"), "<g id=\"layer-1\""));
}

TEST(PreviewCommand, BadArgumentsAndUnreadableScripts) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"preview"}, 2, "no script given"},
      {{"preview", "--bogus", "sample_board.scr"}, 2, "unknown option --bogus"},
      {{"preview", "-x", "sample_board.scr"}, 2, "unknown option -x"},
      {{"preview", "sample_board.scr", "--output"}, 2, "--output needs a value"},
      {{"preview", "sample_board.scr", "missing.scr"},
       1,
       "cannot read missing.scr: File not found (error 53)\n"},
      {{"preview", "-"}, 1, "cannot read -: File not found (error 53)"},
      {{"preview", "sample_board.scr", "."}, 1, "cannot read .: Path/file access error (error 75)"},
      {{"preview", "sample_board.scr", "/dev/zero"},
       1,
       "cannot read /dev/zero: Path/file access error (error 75)\n"},
      {{"preview", "sample_board.scr", "FIFO.SCR"},
       1,
       "cannot read FIFO.SCR: Path/file access error (error 75)\n"},
      {{"preview", "sample_board.scr", "--output", "no/such/dir/a.svg"},
       1,
       "cannot create no/such/dir/a.svg: Path not Found (error 76)\n"},
      {{"preview", "--help"}, 0, "Usage: vortaniq preview SCRIPT..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    CopyFixtures(dir);
    dir.Write("sample_board.svg", "before");
    ASSERT_EQ(mkfifo((dir.path() / "FIFO.SCR").c_str(), 0666), 0);  // no writer ever comes
    const BinaryRun run = RunBinary(dir.path(), "", c.args, std::chrono::seconds(20));
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.exit_status, c.status);
    EXPECT_TRUE(Contains(run.output, c.message)) << run.output;
    // No picture, and the one there before is left as it was.
    EXPECT_EQ(dir.Read("sample_board.svg"), "before");
  }
}

// Scripts and the picture are named as the rest of the program names files: either separator,
// and a name found without regard to case; the picture replaces a file whose name differs from
// the one given only in case.
TEST(PreviewCommand, DosStyleNames) {
  TempDir dir;
  dir.Write("sub/board.scr",
            TempDir::ReadFile(std::string(VORTANIQ_FIXTURES) + "/sample_board.scr"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"preview", "SUB\\BOARD.SCR", "--output", "SUB\\a.svg"},
        std::vector<std::string>{"preview", "Sub/Board.Scr", "-o", "sub/A.SVG"}}) {
    SCOPED_TRACE(args[1]);
    dir.Write("sub/a.svg", "before");
    const BinaryRun run = RunBinary(dir.path(), "", args);
    EXPECT_EQ(run.exit_status, 0) << run.output;
    EXPECT_TRUE(dir.Read("sub/a.svg").ends_with("</svg>\n"));
    EXPECT_FALSE(dir.Exists("sub/A.SVG"));
  }
}

// A machine that fails while the scripts are read, the layers gathered or the picture written:
// each failure is told, and the picture there before stays as it was, with nothing beside it.
TEST(PreviewCommand, EachFailureIsToldAndLeavesNoHalfPicture) {
  using Operation = FaultyFileSystem::Operation;
  const struct {
    const char* label;
    FaultyFileSystem::Fault fault;
    const char* message;
  } cases[] = {
      {"disk full in the picture",
       {Operation::kWrite, kDiskFull, "board.svg", 1000},
       "vortaniq preview: cannot write the picture: Disk full (error 61)\n"},
      {"disk full at the picture's close",
       {Operation::kClose, kDiskFull, "board.svg"},
       "vortaniq preview: cannot write the picture: Disk full (error 61)\n"},
      {"the picture cannot be created",
       {Operation::kOpenForWriting, kDiskWriteProtected, "board.svg"},
       "vortaniq preview: cannot create board.svg: Disk write protected (error 70)\n"},
      {"the picture cannot be put in place",
       {Operation::kRename, kPathFileAccessError, "board.svg"},
       "vortaniq preview: cannot rename board.svg.partial to board.svg: Path/file access error "
       "(error 75)\n"},
      {"no scratch file",
       {Operation::kOpenScratch, kTooManyFiles, ""},
       "vortaniq preview: cannot open a scratch file: To many files (error 67)\n"},
      {"disk full in a scratch file",
       {Operation::kWrite, kDiskFull, FaultyFileSystem::kScratchName, 100},
       "vortaniq preview: cannot write a scratch file: Disk full (error 61)\n"},
      {"device error reading a scratch file",
       {Operation::kRead, kDeviceIoError, FaultyFileSystem::kScratchName},
       "vortaniq preview: cannot read a scratch file: Device I/O error (error 57)\n"},
      {"device error reading a script",
       {Operation::kRead, kDeviceIoError, "board_labels.scr", 10},
       "vortaniq preview: cannot read sample_board_labels.scr: Device I/O error (error 57)\n"},
      {"no free handle for a script",
       {Operation::kOpenForReading, kTooManyFiles, "board.scr"},
       "vortaniq preview: cannot read sample_board.scr: To many files (error 67)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    CopyFixtures(dir);
    dir.Write("board.svg", "before");
    PosixFileSystem real;
    FaultyFileSystem files(real);
    files.Fail(c.fault);
    const std::vector<std::string_view> args{"sample_board.scr", "sample_board_labels.scr",
                                             "--output", "board.svg"};
    const CapturedOutput out;
    const CapturedOutput err;
    EXPECT_EQ(RunPreviewCommand(args, files, out.stream(), err.stream()), ExitStatus::kFailure);
    EXPECT_EQ(err.Text(), c.message);
    EXPECT_EQ(dir.Read("board.svg"), "before");
    EXPECT_FALSE(dir.Exists("board.svg.partial"));
  }
}

}  // namespace
}  // namespace vortaniq::preview::testing
