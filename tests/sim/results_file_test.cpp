// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the results file: the bytes, the replaced file, links and permissions.
#include "fuli/results_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuli/failure.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace fuli {
namespace {

using testing::read_bytes;
using testing::ScratchFolder;
using testing::write_bytes;

// Keeps only the permission, setuid, setgid and sticky bits and drops the file type. A failed stat
// leaves info zeroed, so the result is 0.
mode_t permission_bits(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// "第1年收益=:5", "第2年收益=:5", "2年总计收益=:10", each with CR LF, in code page 936.
const std::string kExampleBytes =
    "\xB5\xDA" "1\xC4\xEA\xCA\xD5\xD2\xE6=:5\r\n"
    "\xB5\xDA" "2\xC4\xEA\xCA\xD5\xD2\xE6=:5\r\n"
    "2\xC4\xEA\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:10\r\n";

TEST(ResultsFile, ExampleIsSavedByteForByte) {
  ScratchFolder folder;
  const std::string path = folder.path("results.TXT");
  write_results_file(path, kExampleBytes);

  // The expected content written out as unsigned bytes, so a mismatch is reported number by number
  // and char signedness plays no part.
  const std::vector<unsigned char> expected = {
      0xB5, 0xDA, 0x31, 0xC4, 0xEA, 0xCA, 0xD5, 0xD2, 0xE6, 0x3D, 0x3A, 0x35, 0x0D, 0x0A, 0xB5,
      0xDA, 0x32, 0xC4, 0xEA, 0xCA, 0xD5, 0xD2, 0xE6, 0x3D, 0x3A, 0x35, 0x0D, 0x0A, 0x32, 0xC4,
      0xEA, 0xD7, 0xDC, 0xBC, 0xC6, 0xCA, 0xD5, 0xD2, 0xE6, 0x3D, 0x3A, 0x31, 0x30, 0x0D, 0x0A};
  const std::string saved = read_bytes(path);
  EXPECT_EQ(std::vector<unsigned char>(saved.begin(), saved.end()), expected);
  // Only the named file remains, with its name's case kept and no temporary file beside it.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"results.TXT"});
}

// Empty text both creates a new file and truncates an existing one, each to size 0.
TEST(ResultsFile, EmptyTextGivesEmptyFile) {
  ScratchFolder folder;
  write_results_file(folder.path("new.txt"), "");
  write_bytes(folder.path("old.txt"), "earlier content\r\n");
  write_results_file(folder.path("old.txt"), "");

  EXPECT_TRUE(std::filesystem::exists(folder.path("new.txt")));
  EXPECT_EQ(std::filesystem::file_size(folder.path("new.txt")), 0u);
  EXPECT_EQ(std::filesystem::file_size(folder.path("old.txt")), 0u);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"new.txt", "old.txt"}));
}

// A shorter text over a 10000-byte file must leave none of the old tail behind.
TEST(ResultsFile, LongerFileIsReplacedWhole) {
  ScratchFolder folder;
  const std::string path = folder.path("results.txt");
  write_bytes(path, std::string(10000, 'x'));
  write_results_file(path, kExampleBytes);
  EXPECT_EQ(read_bytes(path), kExampleBytes);
}

// Three writes, the middle one 3 MiB (3 << 20 bytes), must arrive in order as one file. The writer
// is scoped so that it is destroyed after commit.
TEST(ResultsFile, StreamedWritesAreJoined) {
  ScratchFolder folder;
  const std::string path = folder.path("results.txt");
  {
    ResultsFileWriter writer(path);
    writer.write("first ");
    writer.write(std::string(3 << 20, 'y'));
    writer.write(" last");
    writer.commit();
  }
  EXPECT_EQ(read_bytes(path), "first " + std::string(3 << 20, 'y') + " last");
}

// A writer destroyed without commit leaves the earlier file unchanged and creates nothing, whether
// it wrote bytes or not (never.txt).
TEST(ResultsFile, UncommittedWriterLeavesEarlierFileAndNoTrace) {
  ScratchFolder folder;
  const std::string path = folder.path("results.txt");
  write_bytes(path, "earlier");
  {
    ResultsFileWriter writer(path);
    writer.write("half of the new text");
  }
  {
    ResultsFileWriter writer(folder.path("never.txt"));
  }
  EXPECT_EQ(read_bytes(path), "earlier");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"results.txt"});
}

// Replacing keeps the earlier file's 0640 rather than taking a mode from the umask.
TEST(ResultsFile, ExistingFileKeepsItsPermissionBits) {
  ScratchFolder folder;
  const std::string path = folder.path("results.txt");
  write_bytes(path, "earlier");
  chmod(path.c_str(), 0640);
  write_results_file(path, "new");
  EXPECT_EQ(read_bytes(path), "new");
  EXPECT_EQ(permission_bits(path), 0640u);
}

// With umask 027 the new file's mode is 0640, which is 0666 with 027 cleared. The earlier umask is
// restored before the check.
TEST(ResultsFile, NewFileTakesModeFromUmask) {
  ScratchFolder folder;
  const mode_t earlier = umask(027);
  write_results_file(folder.path("results.txt"), "new");
  umask(earlier);
  EXPECT_EQ(permission_bits(folder.path("results.txt")), 0640u);
}

// Relative link targets resolve from the link's folder. Writes go to the targets while both links
// stay links, and the dangling link gets its target created.
TEST(ResultsFile, SymbolicLinkIsFollowed) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.root() / "data");
  write_bytes(folder.path("data/target.txt"), "earlier");
  std::filesystem::create_symlink("data/target.txt", folder.root() / "link.txt");
  std::filesystem::create_symlink("data/created.txt", folder.root() / "dangling.txt");

  write_results_file(folder.path("link.txt"), "through the link");
  write_results_file(folder.path("dangling.txt"), "made by the link");

  EXPECT_TRUE(std::filesystem::is_symlink(folder.root() / "link.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.root() / "dangling.txt"));
  EXPECT_EQ(read_bytes(folder.path("data/target.txt")), "through the link");
  EXPECT_EQ(read_bytes(folder.path("data/created.txt")), "made by the link");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"dangling.txt", "data", "link.txt"}));
}

// full_path resolves names against the current folder and folds '.', '..' and repeated slashes as
// text alone. A '..' above the root stays at the root, and a trailing slash is kept.
TEST(FullPath, IsAbsoluteAndLexicallyNormal) {
  const auto cwd = std::filesystem::current_path();
  const std::string here = (cwd / "c.txt").string();
  const std::string above = (cwd.parent_path() / "c.txt").string();
  const struct {
    std::string typed;
    std::string full;
  } cases[] = {
      {"/a/b/c.txt", "/a/b/c.txt"},
      {"/a//b///c.txt", "/a/b/c.txt"},
      {"/a/./b/./c.txt", "/a/b/c.txt"},
      {"/a/x/../b/c.txt", "/a/b/c.txt"},
      {"/../../c.txt", "/c.txt"},
      {"/", "/"},
      {"/a/b/", "/a/b/"},
      {"c.txt", here},
      {"./c.txt", here},
      {"../c.txt", above},
      {"d/../c.txt", here},
      {"/a/link/../c.txt", "/a/c.txt"},  // lexical: a link named "link" is not followed
      {"/a/\xE5\xB9\xB4.TXT", "/a/\xE5\xB9\xB4.TXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(full_path(c.typed), c.full) << c.typed;
}

}  // namespace
}  // namespace fuli
