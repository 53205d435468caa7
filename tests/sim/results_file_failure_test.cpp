// SPDX-License-Identifier: GPL-3.0-or-later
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
  chmod(folder.root().c_str(), writable ? 0777 : 0555);
}

// A file with no write permission bit is read-only for every user: the
// administrator could open it for writing, yet saving refuses it all the same.
TEST(ResultsFileFailure, ReadOnlyFileIsRefusedAndKept) {
  for (const bool as_plain_user : {true, false}) {
    ScratchFolder folder;
    open_to_everyone(folder, true);  // so that only the file's own bits refuse
    const std::string path = folder.path("results.txt");
    write_bytes(path, "earlier");
    chmod(path.c_str(), 0444);

    const std::string message = in_child([&] { return failure_of_saving(path, "new"); }, as_plain_user);
    EXPECT_EQ(message, "Cannot create file \"" + path + "\". Permission denied") << as_plain_user;
    EXPECT_EQ(read_bytes(path), "earlier") << as_plain_user;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"results.txt"}) << as_plain_user;
  }
}

// A symbolic link in a sticky, world-writable folder such as /tmp is followed
// only as the kernel's protected-links rule would: when it belongs to the user
// or to the folder's owner. Run by the administrator, who owns the folder.
TEST(ResultsFileFailure, LinkPlantedInSharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to give files to another user";
  constexpr uid_t kOther = 65534;
  const struct {
    const char* name;
    mode_t folder_mode;
    uid_t folder_owner;
    uid_t link_owner;
    bool target_exists;
    bool followed;
  } cases[] = {
      {"another user's dangling link", 01777, 0, kOther, false, false},
      {"another user's link to a file", 01777, 0, kOther, true, false},
      {"the user's own link", 01777, 0, 0, false, true},
      {"the folder owner's link", 01777, kOther, kOther, false, true},
      {"a folder that is not sticky", 0777, 0, kOther, false, true},
      {"a folder that only its owner writes", 01755, 0, kOther, false, true},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    ScratchFolder elsewhere;
    const std::string target = elsewhere.path("target.txt");
    if (c.target_exists) write_bytes(target, "earlier");
    const std::string link = folder.path("results.txt");
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(lchown(link.c_str(), c.link_owner, c.link_owner), 0);
    ASSERT_EQ(chown(folder.root().c_str(), c.folder_owner, c.folder_owner), 0);
    chmod(folder.root().c_str(), c.folder_mode);

    const std::string outcome = failure_of_saving(link, "new");
    if (c.followed) {
      EXPECT_EQ(outcome, "saved") << c.name;
      EXPECT_EQ(read_bytes(target), "new") << c.name;
    } else {
      EXPECT_EQ(outcome, "Cannot create file \"" + link + "\". Permission denied") << c.name;
      EXPECT_EQ(std::filesystem::exists(target), c.target_exists) << c.name;
      if (c.target_exists) {
        EXPECT_EQ(read_bytes(target), "earlier") << c.name;
      }
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.name;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"results.txt"}) << c.name;
  }
}

TEST(ResultsFileFailure, FolderThatMayNotBeWrittenIn) {
  ScratchFolder folder;
  const std::string writable = folder.path("writable.txt");
  write_bytes(writable, "earlier content");
  chmod(writable.c_str(), 0666);
  open_to_everyone(folder, false);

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
  chmod(folder.root().c_str(), 01777);
  const std::string path = folder.path("shared.txt");
  write_bytes(path, "earlier content, longer than the new");
  chmod(path.c_str(), 0666);

  EXPECT_EQ(in_child([&] { return failure_of_saving(path, "new"); }, true), "saved");
  EXPECT_EQ(read_bytes(path), "new");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"shared.txt"});
}

TEST(ResultsFileFailure, MissingFolderAndFolderName) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.root() / "sub");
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
  EXPECT_TRUE(std::filesystem::is_empty(folder.root() / "sub"));
}

TEST(ResultsFileFailure, RelativeNameIsShownInFullForm) {
  ScratchFolder folder;
  const auto earlier = std::filesystem::current_path();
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

  const std::string message = in_child([&] {
    signal(SIGXFSZ, SIG_DFL);
    report_file_size_limit_as_write_error();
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
    signal(SIGXFSZ, SIG_DFL);
    report_file_size_limit_as_write_error();
    const rlimit small{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &small);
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
  EXPECT_TRUE(folder.names().empty());
}

}  // namespace
}  // namespace fuli
