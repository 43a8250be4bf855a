// The Windows side of the file system: names as Windows has them, bytes as they stand, and the
// failures under the program's numbers.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/native_file_system.h"
#include "platform/native_file_system_cases.h"
#include "platform/numbered_error.h"
#include "platform/windows_errors.h"
#include "support/environment.h"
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

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class WindowsFileSystemTest : public ::testing::Test {
 protected:
  TempDir dir;
  NativeFileSystem files;
};

TEST(ErrorNumberOfWindowsError, MapsTheErrorsOfFilesAndDisks) {
  const struct {
    unsigned long error;
    std::int16_t number;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, kFileNotFound},
      {ERROR_PATH_NOT_FOUND, kPathNotFound},
      {ERROR_DIRECTORY, kPathNotFound},
      {ERROR_ACCESS_DENIED, kPathFileAccessError},
      {ERROR_WRITE_PROTECT, kDiskWriteProtected},
      {ERROR_SHARING_VIOLATION, kDiskWriteProtected},
      {ERROR_DISK_FULL, kDiskFull},
      {ERROR_HANDLE_DISK_FULL, kDiskFull},
      {ERROR_TOO_MANY_OPEN_FILES, kTooManyFiles},
      {ERROR_INVALID_NAME, kBadFileName},
      {ERROR_FILENAME_EXCED_RANGE, kBadFileName},
      {ERROR_INVALID_DRIVE, kDeviceUnavailable},
      {ERROR_NOT_READY, kDiskNotReady},
      {ERROR_CRC, kDiskMediaError},
      {ERROR_NOT_ENOUGH_MEMORY, kOutOfMemory},
      {ERROR_GEN_FAILURE, kDeviceIoError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(ErrorNumberOfWindowsError(c.error), c.number);
  }
}

TEST_F(WindowsFileSystemTest, NamesWithDrivesEitherSeparatorAndAnyCase) {
  const std::string absolute = Upper(fs::canonical(dir.path()).string());  // with its drive
  testing::ExpectNamesFound(
      dir, files,
      {{absolute + "\\sub\\DIR\\x.whl", "wheel"},
       {absolute.substr(0, 2) + "sub\\dir\\x.whl", "wheel"}});  // the drive's current directory
}

// No byte is added or dropped: CR LF, LF alone, CR alone and Ctrl-Z stay as they are.
TEST_F(WindowsFileSystemTest, BytesAsTheyStand) {
  const std::string bytes = std::string("WIRE;\r\nLF\nCR\rCRCRLF\r\r\n\x1a after\0end", 36);
  WriteThrough(files, "GBR-GBR.SCR", bytes);
  EXPECT_EQ(dir.Read("GBR-GBR.SCR"), bytes);
  EXPECT_EQ(ReadThrough(files, "gbr-gbr.scr"), bytes);
  // Writing replaces a file whose name differs only in case, under its old name.
  WriteThrough(files, "gbr-gbr.scr", "new");
  EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"GBR-GBR.SCR"}));
  EXPECT_EQ(dir.Read("GBR-GBR.SCR"), "new");
}

TEST_F(WindowsFileSystemTest, FailedOpeningsGiveTheirNumbers) {
  testing::ExpectFailedOpenings(dir, files, {{"NUL", false, kPathFileAccessError}});
  EXPECT_TRUE(files.IsDevice("NUL"));
  EXPECT_FALSE(files.IsDevice("TOP.GBR"));
  EXPECT_FALSE(files.IsDevice("NONE.GBR"));
}

TEST_F(WindowsFileSystemTest, ListingPatterns) {
  dir.Write("HIDDEN.GBR", "");
  SetFileAttributesW((dir.path() / "HIDDEN.GBR").wstring().c_str(), FILE_ATTRIBUTE_HIDDEN);
  const std::string drive = fs::canonical(dir.path()).string().substr(0, 2);
  testing::ExpectListings(dir, files,
                          {{drive, testing::EverythingListed()},
                           {drive + "*.*", testing::EverythingListed()},
                           {drive + "sub/*.WHL", {"inner.whl"}}});
  EXPECT_ERROR(kPathNotFound, files.List("NODIR\\*.*"));
  EXPECT_ERROR(kPathNotFound, files.List("TOP.GBR\\"));
}

TEST_F(WindowsFileSystemTest, CurrentDirectoryChangesAndFreeSpace) {
  fs::create_directories(dir.path() / "Boards" / "Top");
  const std::string start = files.CurrentDirectory();
  EXPECT_EQ(start, fs::current_path().string());
  ASSERT_GE(start.size(), 3u);
  EXPECT_EQ(start[1], ':');
  files.ChangeDirectory("boards\\TOP");
  EXPECT_EQ(Upper(files.CurrentDirectory()), Upper(start + "\\Boards\\Top"));
  files.ChangeDirectory("..\\..");
  EXPECT_EQ(files.CurrentDirectory(), start);
  files.ChangeDirectory(start.substr(0, 2) + "\\");  // a drive's root
  EXPECT_EQ(files.CurrentDirectory(), start.substr(0, 3));
  files.ChangeDirectory(start);
  EXPECT_ERROR(kPathNotFound, files.ChangeDirectory("NODIR"));
  EXPECT_ERROR(kPathNotFound, files.ChangeDirectory(start.substr(0, 2)));
  EXPECT_ERROR(kPathNotFound, files.ChangeDirectory(""));
  EXPECT_EQ(files.CurrentDirectory(), start);
  EXPECT_GT(files.FreeSpace(), 0u);
}

TEST_F(WindowsFileSystemTest, CopyAndRenameReplaceTheTarget) {
  dir.Write("SPLIT.TMP", "split\r\n");
  dir.Write("BOARD.GBR", "long line");
  files.CopyFile("split.tmp", "board.gbr");
  EXPECT_EQ(dir.Read("BOARD.GBR"), "split\r\n");
  EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"BOARD.GBR", "SPLIT.TMP"}));
  EXPECT_ERROR(kFileNotFound, files.CopyFile("NONE.TMP", "BOARD.GBR"));
  EXPECT_EQ(dir.Read("BOARD.GBR"), "split\r\n");

  dir.Write("OUT.SCR.partial", "complete");
  dir.Write("OUT.SCR", "old");
  files.Rename("OUT.SCR.partial", "OUT.SCR");
  EXPECT_EQ(dir.Read("OUT.SCR"), "complete");
  files.Remove("out.scr");
  EXPECT_FALSE(dir.Exists("OUT.SCR"));
  EXPECT_ERROR(kFileNotFound, files.Remove("OUT.SCR"));
}

// Scratch files go where TMP says, and Windows removes them when they are closed.
TEST_F(WindowsFileSystemTest, ScratchFilesReadBackAndLeaveNothing) {
  const char* before = std::getenv("TMP");
  const std::string saved = before != nullptr ? before : "";
  fs::create_directory(dir.path() / "tmp");
  testing::SetVariable("TMP", (dir.path() / "tmp").string().c_str());
  {
    const std::unique_ptr<FileHandle> first = files.OpenScratch();
    const std::unique_ptr<FileHandle> second = files.OpenScratch();
    first->Write("layer 1", 7);
    second->Write("layer 2, longer", 15);
    for (FileHandle* file : {first.get(), second.get()}) {
      file->Rewind();
      std::string bytes(32, '\0');
      bytes.resize(file->Read(bytes.data(), bytes.size()));
      EXPECT_EQ(bytes, file == first.get() ? "layer 1" : "layer 2, longer");
    }
  }
  EXPECT_TRUE(NamesIn(dir.path() / "tmp").empty());
  testing::SetVariable("TMP", saved.c_str());
}

}  // namespace
}  // namespace vortaniq
