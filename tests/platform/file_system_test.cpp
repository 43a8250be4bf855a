#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/native_file_system.h"
#include "platform/native_file_system_cases.h"
#include "platform/numbered_error.h"
#include "platform/posix_file_system.h"
#include "platform/system_call.h"
#include "support/faulty_file_system.h"
#include "support/numbered_errors.h"
#include "support/temp_dir.h"
#include "support/whole_files.h"

namespace vortaniq {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using testing::NamesIn;
using testing::ReadThrough;
using testing::WriteThrough;

class FileSystemTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearInjectedFailures(); }

  TempDir dir;
  NativeFileSystem files;
};

TEST(ErrorNumberOf, MapsEveryErrnoTheMachineReports) {
  const struct {
    int errno_value;
    std::int16_t number;
  } cases[] = {{ENOENT, 53}, {EACCES, 75},       {EPERM, 75},  {EISDIR, 75}, {EROFS, 70},
               {EBUSY, 70},  {ETXTBSY, 70},      {ENOSPC, 61}, {EIO, 57},    {EMFILE, 67},
               {ENFILE, 67}, {ENAMETOOLONG, 64}, {EINVAL, 64}, {ENOTDIR, 76}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errno_value);
    EXPECT_EQ(ErrorNumberOf(c.errno_value), c.number);
  }
}

TEST_F(FileSystemTest, NamesAreFoundWithoutRegardToCase) {
  std::string absolute = fs::canonical(dir.path()).string() + "/SUB/DIR/X.WHL";
  std::replace(absolute.begin(), absolute.end(), '/', '\\');
  std::transform(absolute.begin(), absolute.end(), absolute.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  // Every drive letter names the one drive there is.
  testing::ExpectNamesFound(
      dir, files, {{"C:BOARD.GBR", "board"}, {"a:board.GBR", "board"}, {"D:" + absolute, "wheel"}});
}

TEST_F(FileSystemTest, ExactSpellingWinsAndCaseVariantsAloneAreAmbiguous) {
  dir.Write("a.txt", "small");
  dir.Write("A.TXT", "capital");
  EXPECT_EQ(ReadThrough(files, "a.txt"), "small");
  EXPECT_EQ(ReadThrough(files, "A.TXT"), "capital");
  EXPECT_ERROR(kBadFileName, files.OpenForReading("A.txt"));
  EXPECT_ERROR(kBadFileName, files.OpenForWriting("A.txt"));
  EXPECT_ERROR(kBadFileName, files.Identify("a.TXT"));
  EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"a.txt", "A.TXT"}));

  dir.Write("dd/F", "in dd");
  dir.Write("Dd/F", "in Dd");
  EXPECT_EQ(ReadThrough(files, "dd\\f"), "in dd");
  EXPECT_ERROR(kBadFileName, files.OpenForReading("DD\\F"));
}

TEST_F(FileSystemTest, FailedOpeningsGiveTheirNumbers) {
  // A FIFO without a process at its other end would hold an opening forever.
  ASSERT_EQ(mkfifo((dir.path() / "PIPE.GBR").c_str(), 0666), 0);
  testing::ExpectFailedOpenings(dir, files,
                                {{"TOP.GBR\\", false, kPathNotFound},
                                 {"\\", true, kPathFileAccessError},
                                 {"PIPE.GBR", false, kPathFileAccessError},
                                 {"PIPE.GBR", true, kDeviceUnavailable},
                                 {"/dev/null", false, kPathFileAccessError}});
}

TEST_F(FileSystemTest, WritingReplacesAFileWhoseNameDiffersOnlyInCase) {
  dir.Write("gbr-gbr.scr", "old script, longer than the new one");
  const std::optional<FileIdentity> before = files.Identify("GBR-GBR.SCR");
  WriteThrough(files, "GBR-GBR.SCR", "new");
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"gbr-gbr.scr"});
  EXPECT_EQ(dir.Read("gbr-gbr.scr"), "new");
  EXPECT_EQ(files.Identify("gbr-gbr.scr"), before);
  WriteThrough(files, "TX.SCR", "labels");
  EXPECT_EQ(dir.Read("TX.SCR"), "labels");
}

TEST_F(FileSystemTest, SystemCallFailuresGiveTheirNumbers) {
  dir.Write("IN.GBR", "data");
  const struct {
    SystemCallName call;
    int errno_value;
    bool writing;
    std::int16_t number;
  } cases[] = {
      {SystemCallName::kOpen, EACCES, false, kPathFileAccessError},
      {SystemCallName::kOpen, EROFS, true, kDiskWriteProtected},
      {SystemCallName::kOpen, EMFILE, false, kTooManyFiles},
      {SystemCallName::kRead, EIO, false, kDeviceIoError},
      {SystemCallName::kWrite, ENOSPC, true, kDiskFull},
      {SystemCallName::kClose, EIO, true, kDeviceIoError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errno_value);
    InjectSystemCallFailure(c.call, c.errno_value);
    if (c.writing) {
      EXPECT_ERROR(c.number, WriteThrough(files, "OUT.SCR", "x"));
    } else {
      EXPECT_ERROR(c.number, ReadThrough(files, "IN.GBR"));
    }
    ClearInjectedFailures();
  }
}

TEST_F(FileSystemTest, InterruptedCallsAreMadeAgain) {
  dir.Write("IN.GBR", "data");
  InjectSystemCallFailure(SystemCallName::kOpen, EINTR, 0, 1);
  InjectSystemCallFailure(SystemCallName::kRead, EINTR, 0, 2);
  EXPECT_EQ(ReadThrough(files, "IN.GBR"), "data");
}

TEST_F(FileSystemTest, ChangeDirectoryFindsDirectoriesWithoutRegardToCase) {
  fs::create_directories(dir.path() / "pcb" / "Top");
  const std::string home = fs::canonical(dir.path()).string();
  files.ChangeDirectory("PCB");
  EXPECT_EQ(files.CurrentDirectory(), "C:" + home + "/pcb");
  files.ChangeDirectory("C:TOP");
  EXPECT_EQ(files.CurrentDirectory(), "C:" + home + "/pcb/Top");
  files.ChangeDirectory("..\\..");
  EXPECT_EQ(files.CurrentDirectory(), "C:" + home);
  files.ChangeDirectory(".");
  EXPECT_EQ(files.CurrentDirectory(), "C:" + home);
  files.ChangeDirectory("A:\\");
  EXPECT_EQ(files.CurrentDirectory(), "C:/");
}

TEST_F(FileSystemTest, FailedDirectoryChangesGiveTheirNumbers) {
  dir.Write("TOP.GBR", "x");
  const std::string home = files.CurrentDirectory();
  for (const char* path : {"", "C:", "NOPE", "NOPE\\SUB", "TOP.GBR"}) {
    SCOPED_TRACE(path);
    EXPECT_ERROR(kPathNotFound, files.ChangeDirectory(path));
  }
  fs::create_directory(dir.path() / "locked");
  InjectSystemCallFailure(SystemCallName::kChangeDirectory, EACCES);
  EXPECT_ERROR(kPathFileAccessError, files.ChangeDirectory("LOCKED"));
  EXPECT_EQ(files.CurrentDirectory(), home);
}

TEST_F(FileSystemTest, CurrentDirectoryAndFreeSpaceReportTheirFailures) {
  InjectSystemCallFailure(SystemCallName::kCurrentDirectory, ENOENT);
  EXPECT_ERROR(kPathNotFound, files.CurrentDirectory());
  InjectSystemCallFailure(SystemCallName::kFileSystemStatus, EIO);
  EXPECT_ERROR(kDeviceIoError, files.FreeSpace());
  ClearInjectedFailures();
  EXPECT_GT(files.FreeSpace(), 0U);
}

TEST_F(FileSystemTest, ListingPatterns) {
  dir.Write(".hidden", "");
  // Every drive letter names the one drive there is.
  testing::ExpectListings(dir, files,
                          {{"A:", testing::EverythingListed()},
                           {"c:*.*", testing::EverythingListed()},
                           {"C:sub/*.WHL", {"inner.whl"}}});
}

TEST_F(FileSystemTest, ListingTellsDirectoriesFromFilesInTheDirectorysOrder) {
  dir.Write("FILE.GBR", "");
  fs::create_directory(dir.path() / "SUB");
  fs::create_directory_symlink(dir.path() / "SUB", dir.path() / "LINK");
  std::vector<std::string> order;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    order.push_back(entry.path().filename().string());
  std::vector<std::string> listed;
  for (const DirectoryEntry& entry : files.List("")) {
    listed.push_back(entry.name);
    const bool directory =
        entry.name == "." || entry.name == ".." || entry.name == "SUB" || entry.name == "LINK";
    EXPECT_EQ(entry.kind, directory ? EntryKind::kDirectory : EntryKind::kFile) << entry.name;
  }
  listed.erase(std::remove_if(listed.begin(), listed.end(),
                              [](const std::string& n) { return n == "." || n == ".."; }),
               listed.end());
  EXPECT_EQ(listed, order);
}

// A directory by any of its names (its case, a link to it, a DOS path), and nothing else.
TEST_F(FileSystemTest, DirectoriesAreToldFromFilesDevicesAndMissingNames) {
  dir.Write("FILE.GBR", "");
  fs::create_directories(dir.path() / "SUB" / "DEEP");
  fs::create_directory_symlink(dir.path() / "SUB", dir.path() / "LINK");
  const struct {
    const char* name;
    bool directory;
  } cases[] = {{"SUB", true},       {"sub", true},        {"LINK", true},
               {"SUB\\DEEP", true}, {".", true},          {"FILE.GBR", false},
               {"NONE", false},     {"/dev/null", false}, {"FILE.GBR/", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files.IsDirectory(c.name), c.directory);
  }
}

TEST_F(FileSystemTest, RootHasNoDotEntries) {
  bool tmp_found = false;
  for (const DirectoryEntry& entry : files.List("C:\\")) {
    EXPECT_NE(entry.name, ".");
    EXPECT_NE(entry.name, "..");
    tmp_found = tmp_found || entry.name == "tmp";
  }
  EXPECT_TRUE(tmp_found);
}

TEST_F(FileSystemTest, ListingAMissingDirectoryIsPathNotFound) {
  dir.Write("TOP.GBR", "");
  EXPECT_ERROR(kPathNotFound, files.List("NODIR\\*.*"));
  EXPECT_ERROR(kPathNotFound, files.List("TOP.GBR\\"));
  InjectSystemCallFailure(SystemCallName::kOpenDirectory, EACCES);
  EXPECT_ERROR(kPathFileAccessError, files.List(""));
}

TEST_F(FileSystemTest, CopyReplacesTheTargetAndKeepsItsPermissions) {
  dir.Write("~spltmp.tmp", "G54\r\nD10*\r\n");
  dir.Write("board.gbr", "G54D10*");
  fs::permissions(dir.path() / "board.gbr", fs::perms(0640));
  files.CopyFile("~SPLTMP.TMP", "BOARD.GBR");
  EXPECT_EQ(dir.Read("board.gbr"), "G54\r\nD10*\r\n");
  EXPECT_EQ(fs::status(dir.path() / "board.gbr").permissions(), fs::perms(0640));
  EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"~spltmp.tmp", "board.gbr"}));
}

TEST_F(FileSystemTest, CopyThroughASymbolicLinkKeepsTheLink) {
  dir.Write("new", "new");
  dir.Write("real/BOARD.GBR", "old");
  fs::create_symlink("real/BOARD.GBR", dir.path() / "LINK.GBR");
  files.CopyFile("NEW", "LINK.GBR");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "LINK.GBR"));
  EXPECT_EQ(dir.Read("real/BOARD.GBR"), "new");
}

// However the copy fails, the Gerber file keeps its old content whole, and the temporary file
// that took the new content is gone.
TEST_F(FileSystemTest, FailedCopyLeavesTheTargetAsItWas) {
  const std::string old_content = "G54D10*X1Y2D02*";
  const std::string new_content(200000, '*');
  const struct {
    const char* label;
    SystemCallName call;
    int errno_value;
    int calls_to_pass;
    std::int16_t number;
  } cases[] = {
      {"disk full at once", SystemCallName::kWrite, ENOSPC, 0, kDiskFull},
      {"disk full later", SystemCallName::kWrite, ENOSPC, 1, kDiskFull},
      {"device error reading", SystemCallName::kRead, EIO, 1, kDeviceIoError},
      {"sync", SystemCallName::kFsync, EIO, 0, kDeviceIoError},
      {"close", SystemCallName::kClose, ENOSPC, 0, kDiskFull},
      {"rename", SystemCallName::kRename, EROFS, 0, kDiskWriteProtected},
      {"temporary file", SystemCallName::kOpen, EROFS, 1, kDiskWriteProtected},
      {"permissions", SystemCallName::kChangeMode, EPERM, 1, kPathFileAccessError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    dir.Write("~spltmp.tmp", new_content);
    dir.Write("BOARD.GBR", old_content);
    InjectSystemCallFailure(c.call, c.errno_value, c.calls_to_pass);
    EXPECT_ERROR(c.number, files.CopyFile("~spltmp.tmp", "BOARD.GBR"));
    ClearInjectedFailures();
    EXPECT_EQ(dir.Read("BOARD.GBR"), old_content);
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"~spltmp.tmp", "BOARD.GBR"}));
  }
}

TEST_F(FileSystemTest, CopyFromAMissingFileTouchesNothing) {
  dir.Write("BOARD.GBR", "old");
  EXPECT_ERROR(kFileNotFound, files.CopyFile("~spltmp.tmp", "BOARD.GBR"));
  EXPECT_ERROR(kPathNotFound, files.CopyFile("BOARD.GBR", "NODIR\\BOARD.GBR"));
  EXPECT_EQ(dir.Read("BOARD.GBR"), "old");
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"BOARD.GBR"});
}

// Scratch files lie in TMPDIR without a name: nothing of them is left there, also while open,
// and each reads back what was written to it.
TEST_F(FileSystemTest, ScratchFilesReadBackAndLeaveNothing) {
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before != nullptr ? before : "";
  fs::create_directory(dir.path() / "tmp");
  ASSERT_EQ(setenv("TMPDIR", (dir.path() / "tmp").c_str(), 1), 0);
  {
    const std::unique_ptr<FileHandle> first = files.OpenScratch();
    const std::unique_ptr<FileHandle> second = files.OpenScratch();
    first->Write("layer 1", 7);
    second->Write("layer 2, longer", 15);
    EXPECT_TRUE(NamesIn(dir.path() / "tmp").empty());
    for (FileHandle* file : {first.get(), second.get()}) {
      file->Rewind();
      std::string bytes(32, '\0');
      bytes.resize(file->Read(bytes.data(), bytes.size()));
      EXPECT_EQ(bytes, file == first.get() ? "layer 1" : "layer 2, longer");
    }
  }
  ASSERT_EQ(setenv("TMPDIR", (dir.path() / "missing").c_str(), 1), 0);
  EXPECT_ERROR(kPathNotFound, files.OpenScratch());
  if (before != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST_F(FileSystemTest, FaultyFileSystemFailsTheChosenOperations) {
  using Operation = FaultyFileSystem::Operation;
  FaultyFileSystem faulty(files);
  dir.Write("BOARD.GBR", "old");
  dir.Write("NEW", "new");

  faulty.Fail(Operation::kOpenForWriting, kDiskWriteProtected, ".scr");
  EXPECT_ERROR(kDiskWriteProtected, faulty.OpenForWriting("GBR-GBR.SCR"));
  EXPECT_FALSE(dir.Exists("GBR-GBR.SCR"));
  WriteThrough(faulty, "OTHER.TXT", "fine");

  faulty.Fail(Operation::kOpenForReading, kFileNotFound, "BOARD");
  faulty.Fail(Operation::kList, kDiskNotReady);
  faulty.Fail(Operation::kChangeDirectory, kPathFileAccessError);
  faulty.Fail(Operation::kCopy, kDiskFull);
  faulty.Fail(Operation::kOpenScratch, kTooManyFiles);
  EXPECT_ERROR(kFileNotFound, faulty.OpenForReading("BOARD.GBR"));
  EXPECT_ERROR(kTooManyFiles, faulty.OpenScratch());
  EXPECT_ERROR(kDiskNotReady, faulty.List("*.*"));
  EXPECT_ERROR(kPathFileAccessError, faulty.ChangeDirectory(".."));
  EXPECT_ERROR(kDiskFull, faulty.CopyFile("NEW", "BOARD.GBR"));
  EXPECT_EQ(dir.Read("BOARD.GBR"), "old");

  faulty.Heal();
  faulty.Fail(Operation::kWrite, kDiskFull, FaultyFileSystem::kScratchName);
  EXPECT_ERROR(kDiskFull, faulty.OpenScratch()->Write("x", 1));
  WriteThrough(faulty, "OTHER.TXT", "fine");

  faulty.Heal();
  faulty.CopyFile("NEW", "BOARD.GBR");
  EXPECT_EQ(ReadThrough(faulty, "BOARD.GBR"), "new");
  const std::unique_ptr<FileHandle> handle = faulty.OpenForReading("board.gbr");
  EXPECT_EQ(faulty.IdentityOf(*handle), faulty.Identify("BOARD.GBR"));
}

}  // namespace
}  // namespace vortaniq
