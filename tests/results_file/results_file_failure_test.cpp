// Files that cannot be created or written: the exact message, and the earlier
// file left whole with no temporary file beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuli/failure.h"
#include "fuli/results_file.h"
#include "in_child.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace fuli {
namespace {

using testing::in_child;
using testing::read_bytes;
using testing::ScratchFolder;
using testing::write_bytes;

// Gives the Failure's message, or "saved", as one string. That string can be compared directly and
// can also pass back through in_child's pipe.
std::string failure_of_saving(const std::string& path, const std::string& bytes) {
  try {
    write_results_file(path, bytes);
  } catch (const Failure& failure) {
    return failure.message();
  }
  return "saved";
}

// A folder that the plain user of in_child may enter; with writable, also write
// in (not even its owner may write in it otherwise).
void open_to_everyone(const ScratchFolder& folder, bool writable) {
  // Both modes let any user enter and list the folder; only 0777 also lets them create or remove
  // entries in it.
  chmod(folder.root().c_str(), writable ? 0777 : 0555);
}

TEST(ResultsFileFailure, ReadOnlyFileIsRefusedAndKept) {
  ScratchFolder folder;
  open_to_everyone(folder, true);  // so that only the file's own bits refuse
  const std::string path = folder.path("results.txt");
  write_bytes(path, "earlier");
  // Read-only for everyone, so a plain user may neither open the file for writing nor is helped by
  // the folder's bits.
  chmod(path.c_str(), 0444);

  // true makes the child drop root, so the permission bits apply to it.
  const std::string message = in_child([&] { return failure_of_saving(path, "new"); }, true);
  EXPECT_EQ(message, "Cannot create file \"" + path + "\". Permission denied");
  EXPECT_EQ(read_bytes(path), "earlier");
  // Exactly one entry remains, so no temporary file was left beside the kept file.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"results.txt"});
}

TEST(ResultsFileFailure, FolderThatMayNotBeWrittenIn) {
  ScratchFolder folder;
  const std::string writable = folder.path("writable.txt");
  write_bytes(writable, "earlier content");
  chmod(writable.c_str(), 0666);
  open_to_everyone(folder, false);

  // Both saves run as the plain user in the 0555 folder, where a new entry cannot be created.
  const std::string refused =
      in_child([&] { return failure_of_saving(folder.path("new.txt"), "new"); }, true);
  // A writable file in such a folder is still saved, in place.
  const std::string in_place = in_child([&] { return failure_of_saving(writable, "new"); }, true);

  EXPECT_EQ(refused, "Cannot create file \"" + folder.path("new.txt") + "\". Permission denied");
  EXPECT_EQ(in_place, "saved");
  EXPECT_EQ(read_bytes(writable), "new");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"writable.txt"});
}

// In a sticky folder such as /tmp a plain user may write another user's file
// but not replace it: the file is then written in place.
TEST(ResultsFileFailure, FileThatMayBeWrittenButNotReplaced) {
  ScratchFolder folder;
  // Writable by all, with the sticky bit set.
  chmod(folder.root().c_str(), 01777);
  const std::string path = folder.path("shared.txt");
  // The earlier content is longer than the new, so reading back exactly "new" shows that the file
  // was truncated as well as overwritten.
  write_bytes(path, "earlier content, longer than the new");
  chmod(path.c_str(), 0666);

  EXPECT_EQ(in_child([&] { return failure_of_saving(path, "new"); }, true), "saved");
  EXPECT_EQ(read_bytes(path), "new");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"shared.txt"});
}

TEST(ResultsFileFailure, MissingFolderAndFolderName) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.root() / "sub");
  // typed is the name passed in, and full is how the message shows it: "sub/../sub/./" appears as
  // "sub/" and "sub//x/../results.txt/" as "sub/results.txt/", keeping a trailing slash. These
  // cases run as the test's own user.
  const struct {
    std::string typed;
    std::string full;
    std::string error;
  } cases[] = {
      {folder.path("missing/results.txt"), folder.path("missing/results.txt"), "No such file or directory"},
      {folder.path("sub"), folder.path("sub"), "Is a directory"},
      {folder.path("sub/../sub/./"), folder.path("sub/"), "Is a directory"},
      {folder.path("sub/new/"), folder.path("sub/new/"), "Is a directory"},
      {folder.path("sub//x/../results.txt/"), folder.path("sub/results.txt/"), "No such file or directory"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failure_of_saving(c.typed, "new"), "Cannot create file \"" + c.full + "\". " + c.error)
        << c.typed;
  }
  EXPECT_EQ(folder.names(), std::vector<std::string>{"sub"});
  // Nothing was created inside sub either.
  EXPECT_TRUE(std::filesystem::is_empty(folder.root() / "sub"));
}

TEST(ResultsFileFailure, RelativeNameIsShownInFullForm) {
  ScratchFolder folder;
  const auto earlier = std::filesystem::current_path();
  // Switching into the scratch folder makes the relative name resolve there. The folder is
  // restored before the checks, and the message is expected to show the absolute, normalised path.
  std::filesystem::current_path(folder.root());
  const std::string message = failure_of_saving("./missing/../missing/results.txt", "new");
  std::filesystem::current_path(earlier);
  EXPECT_EQ(message, "Cannot create file \"" + folder.path("missing/results.txt") +
                         "\". No such file or directory");
}

TEST(ResultsFileFailure, WriteFailingPartWayKeepsEarlierFile) {
  ScratchFolder folder;
  const std::string path = folder.path("results.txt");
  write_bytes(path, "earlier");

  // The limits set here apply only to the forked child.
  const std::string message = in_child([&] {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // child, so the failure can reach the message.
    signal(SIGXFSZ, SIG_IGN);
    // A limit of 1000 bytes against 5000 bytes of content makes the write fail part way.
    const rlimit small{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &small);
    return failure_of_saving(path, std::string(5000, 'n'));
  });

  EXPECT_EQ(message, "Stream write error");
  EXPECT_EQ(read_bytes(path), "earlier");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"results.txt"});
}

TEST(ResultsFileFailure, FailedWriteOfNewFileLeavesNoFile) {
  ScratchFolder folder;
  const std::string message = in_child([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit small{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &small);
    // The first 600 bytes fit under the 1000-byte limit and the second 600 go past it. A commit
    // after the failed write is expected to fail again with the same message.
    ResultsFileWriter writer(folder.path("results.txt"));
    writer.write(std::string(600, 'a'));
    try {
      writer.write(std::string(600, 'b'));
    } catch (const Failure& failure) {
      try {
        writer.commit();
      } catch (const Failure& again) {
        return failure.message() + "/" + again.message();
      }
    }
    return std::string("written");
  });
  EXPECT_EQ(message, "Stream write error/Stream write error");
  // Not even a partly written file remains.
  EXPECT_TRUE(folder.names().empty());
}

}  // namespace
}  // namespace fuli
