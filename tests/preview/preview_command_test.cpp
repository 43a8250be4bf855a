// `vortaniq preview` as the user runs it, and its failures: bad arguments, scripts that cannot
// be read, a full disk.
#include "preview/preview_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "preview/preview_files.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::preview::testing {
namespace {

using vortaniq::testing::BinaryRun;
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
  dir.Write("extra.scr", "VIA (0 0);\nvia (1 1);\nFROB;\n");
  const BinaryRun run = RunBinary(
      dir.path(), "", {"preview", "sample_board.scr", "sample_board_labels.scr", "extra.scr"});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "wrote sample_board.svg")) << run.output;
  EXPECT_TRUE(Contains(run.output, "not drawn: VIA, 2 times\n")) << run.output;
  EXPECT_TRUE(Contains(run.output, "not drawn: FROB (unknown command), 1 time\n")) << run.output;
  const std::string svg = dir.Read("sample_board.svg");
  EXPECT_TRUE(Contains(svg, "<g id=\"layer-1\"")) << svg;
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_FALSE(dir.Exists("sample_board.svg.part"));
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

TEST(PreviewCommand, BadArgumentsAndUnreadableScripts) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"preview"}, 2, "no script given"},
      {{"preview", "--bogus", "sample_board.scr"}, 2, "unknown option --bogus"},
      {{"preview", "sample_board.scr", "--output"}, 2, "--output needs a value"},
      {{"preview", "sample_board.scr", "missing.scr"}, 1, "cannot open missing.scr"},
      {{"preview", "sample_board.scr", "."}, 1, "cannot read ."},
      {{"preview", "sample_board.scr", "/dev/zero"}, 1, "cannot open /dev/zero: not a file"},
      {{"preview", "sample_board.scr", "FIFO.SCR"}, 1, "cannot open FIFO.SCR: not a file"},
      {{"preview", "sample_board.scr", "--output", "no/such/dir/a.svg"},
       1,
       "cannot create no/such/dir/a.svg"},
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

// Hands out /dev/full, which takes writes and fails them as a full disk does, in place of the
// staging file or the scratch files.
class FullDisk final : public StdPreviewFiles {
 public:
  bool staging_full = false;
  bool scratch_full = false;

  FilePtr OpenScratch() override {
    return scratch_full ? FilePtr(std::fopen("/dev/full", "w+b")) : StdPreviewFiles::OpenScratch();
  }
  FilePtr CreateStaging(const std::string& name, std::string& staging) override {
    FilePtr real = StdPreviewFiles::CreateStaging(name, staging);
    if (!staging_full) return real;
    return FilePtr(std::fopen("/dev/full", "wb"));
  }
};

TEST(PreviewCommand, AFullDiskLeavesNoHalfPicture) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (bool staging : {true, false}) {
    SCOPED_TRACE(staging ? "the picture's file" : "a layer's scratch file");
    TempDir dir;
    CopyFixtures(dir);
    dir.Write("board.svg", "before");
    FullDisk files;
    files.staging_full = staging;
    files.scratch_full = !staging;
    const std::vector<std::string_view> args{"sample_board.scr", "--output", "board.svg"};
    FilePtr out(std::tmpfile());
    FilePtr err(std::tmpfile());
    EXPECT_EQ(RunPreviewCommand(args, out.get(), err.get(), files), ExitStatus::kFailure);
    std::rewind(err.get());
    char message[512] = {};
    EXPECT_NE(std::fgets(message, sizeof message, err.get()), nullptr);
    EXPECT_TRUE(Contains(message, "No space left on device")) << message;
    EXPECT_EQ(dir.Read("board.svg"), "before");
    EXPECT_FALSE(dir.Exists("board.svg.part"));
  }
}

}  // namespace
}  // namespace vortaniq::preview::testing
