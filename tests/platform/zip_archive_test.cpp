// Zip archives read in place: their regular files listed and read, every bound and every name
// that would reach beyond the archive refused, over archives written in a temporary directory.
#include "platform/zip_archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/archive_file_system.h"
#include "platform/native_file_system.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace vortaniq {
namespace {

using testing::TempDir;
using testing::WriteZip;
using testing::ZipEntryContent;

std::string ReadAll(FileHandle& file) {
  std::string bytes;
  char buffer[4096];
  for (std::size_t n; (n = file.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  return bytes;
}

// What the archive gives, or the ArchiveError it raises.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const ArchiveError& error) {
    return error.what();
  }
  return "";
}

TEST(ZipArchive, RegularFilesListedInOrderAndReadAsTheyWereWritten) {
  TempDir dir;
  std::string large;
  for (int i = 0; i < 20000; ++i) large += "X" + std::to_string(i * 7) + "Y0D01*\n";
  WriteZip(dir.path() / "board.zip", {{"gerber/", "", true},
                                      {"gerber/top.gbr", large},
                                      {"empty.txt", ""},
                                      {"drill.drl", "M48\nM30\n"}});
  const std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  files->ChangeDirectory(dir.path().string());
  const std::vector<ArchiveEntry> entries = ListZipArchive(*files, "BOARD.ZIP");
  ASSERT_EQ(entries.size(), 3U);
  EXPECT_EQ(entries[0].name, "gerber/top.gbr");
  EXPECT_EQ(entries[0].bytes, large.size());
  EXPECT_EQ(entries[1].name, "empty.txt");
  EXPECT_EQ(entries[2].name, "drill.drl");
  EXPECT_EQ(ReadAll(*OpenZipEntry(*files, "board.zip", "gerber/top.gbr")), large);
  EXPECT_EQ(ReadAll(*OpenZipEntry(*files, "board.zip", "drill.drl")), "M48\nM30\n");
  EXPECT_EQ(ReadAll(*OpenZipEntry(*files, "board.zip", "empty.txt")), "");
  EXPECT_EQ(ErrorOf([&] { OpenZipEntry(*files, "board.zip", "gerber"); }),
            "the archive holds no file \"gerber\"");

  // Through the archive file system, an entry is a file of its own, identified as its archive.
  ArchiveFileSystem archive_files(*files);
  const std::string name = archive_files.AddEntry("board.zip", "drill.drl");
  EXPECT_EQ(name, "board.zip/drill.drl");
  EXPECT_EQ(ReadAll(*archive_files.OpenForReading(name)), "M48\nM30\n");
  EXPECT_EQ(archive_files.Identify(name), files->Identify("board.zip"));
  EXPECT_FALSE(archive_files.IsDevice(name));
  const std::unique_ptr<FileHandle> entry = archive_files.OpenForReading(name);
  EXPECT_EQ(archive_files.IdentityOf(*entry), *files->Identify("board.zip"));
  EXPECT_FALSE(archive_files.Identify("board.zip/other.gbr"));
}

TEST(ZipArchive, ArchivesBeyondTheBoundsOrWithNamesReachingOutAreRefused) {
  ArchiveLimits limits;
  limits.entries = 3;
  limits.name_bytes = 12;
  limits.entry_bytes = 1000;
  limits.total_bytes = 1500;
  const struct {
    const char* label;
    std::vector<ZipEntryContent> entries;
    const char* error;
  } cases[] = {
      {"a name climbing out",
       {{"a/../x.gbr", "G04*"}},
       "it holds a name with \"..\": \"a/../x.gbr\""},
      {"a name of '..' alone", {{"..", "G04*"}}, "it holds a name with \"..\": \"..\""},
      // libarchive reads backslashes as the folder separators they are on DOS.
      {"a backslash path climbing out",
       {{"a\\..\\x", "G04*"}},
       "it holds a name with \"..\": \"a/../x\""},
      {"an absolute path", {{"/etc/x.gbr", "G04*"}}, "it holds an absolute path: \"/etc/x.gbr\""},
      {"a drive", {{"C:x.gbr", "G04*"}}, "it holds an absolute path: \"C:x.gbr\""},
      {"a control byte",
       {{"a\x1b[2J.gbr", "G04*"}},
       "it holds a name with a control byte: \"a\x1b[2J.gbr\""},
      {"a long name", {{"thirteen.gbr1", "G04*"}}, "it holds a name longer than 12 bytes"},
      {"too many entries",
       {{"a", ""}, {"b/", "", true}, {"c", ""}, {"d", ""}},
       "it holds more than 3 entries"},
      {"a file too large",
       {{"big.gbr", std::string(1001, '\n')}},
       "it holds a file of more than 0 MiB unpacked: \"big.gbr\""},
      {"files too large together",
       {{"a.gbr", std::string(800, '\n')}, {"b.gbr", std::string(800, '\n')}},
       "its files unpack to more than 0 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    WriteZip(dir.path() / "b.zip", c.entries);
    const std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
    const std::string archive = (dir.path() / "b.zip").string();
    EXPECT_EQ(ErrorOf([&] { ListZipArchive(*files, archive, limits); }), c.error);
  }
}

// A file that unpacks far beyond its packed size is refused as it is read, whatever its header
// says; a file that is not an archive is no zip archive.
TEST(ZipArchive, ZipBombsAndFilesThatAreNoArchive) {
  TempDir dir;
  WriteZip(dir.path() / "bomb.zip", {{"zeros.gbr", std::string(4 << 20, '0')}});
  dir.Write("text.zip", "not an archive at all\n");
  const std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  files->ChangeDirectory(dir.path().string());
  EXPECT_EQ(ListZipArchive(*files, "bomb.zip").size(), 1U);  // 4 MiB: within the bounds
  ArchiveLimits limits;
  limits.ratio = 20;
  EXPECT_EQ(ErrorOf([&] { ReadAll(*OpenZipEntry(*files, "bomb.zip", "zeros.gbr", limits)); }),
            "the file unpacks to more than 20 times its packed size: refused as a zip bomb");
  limits = ArchiveLimits();
  limits.entry_bytes = 1 << 20;
  EXPECT_EQ(ErrorOf([&] { ReadAll(*OpenZipEntry(*files, "bomb.zip", "zeros.gbr", limits)); }),
            "the file unpacks to more than 1 MiB");
  EXPECT_EQ(ErrorOf([&] { ListZipArchive(*files, "text.zip"); }).rfind("not a zip archive", 0), 0U);
  EXPECT_TRUE(IsZipArchiveName("BOARD.Zip"));
  EXPECT_FALSE(IsZipArchiveName("board.zipx"));
  EXPECT_FALSE(IsZipArchiveName("zip"));
}

}  // namespace
}  // namespace vortaniq
