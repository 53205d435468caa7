// SPDX-License-Identifier: GPL-3.0-or-later
// The Save command: the pane's text byte for byte in a real file, the last
// save path, and the failures shown in the error box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "fuli/gbk.h"
#include "fake_window.h"
#include "result_lines.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace fuli::testing {
namespace {

namespace fs = std::filesystem;

// Builds a string from the listed byte values, narrowing each unsigned char to char. This lets an
// expected file be written out as plain numbers.
std::string hex_bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The pane is built with the result_lines.h helpers in the shape Calculate writes: two period
// lines and a total line, each followed by a line break.
TEST(CommandsSave, WritesTheExampleAsItsFortyFiveBytes) {
  ScratchFolder folder;
  const std::string path = folder.path("results.TXT");
  FakeWindow window;
  window.pane = period_line(1, kYear, "5") + "\r\n" + period_line(2, kYear, "5") + "\r\n" +
                total_line("2", kYear, "10") + "\r\n";
  // save_answers queues the answers the fake save dialog gives, one per request.
  window.save_answers.push_back(path);
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::save);

  EXPECT_TRUE(window.errors.empty());
  // The expected file is a literal byte table rather than the pane string. This way the check does
  // not rest on the same helpers that built the pane.
  EXPECT_EQ(read_bytes(path),
            hex_bytes({0xB5, 0xDA, 0x31, 0xC4, 0xEA, 0xCA, 0xD5, 0xD2, 0xE6, 0x3D, 0x3A, 0x35,
                       0x0D, 0x0A, 0xB5, 0xDA, 0x32, 0xC4, 0xEA, 0xCA, 0xD5, 0xD2, 0xE6, 0x3D,
                       0x3A, 0x35, 0x0D, 0x0A, 0x32, 0xC4, 0xEA, 0xD7, 0xDC, 0xBC, 0xC6, 0xCA,
                       0xD5, 0xD2, 0xE6, 0x3D, 0x3A, 0x31, 0x30, 0x0D, 0x0A}));
  ASSERT_EQ(window.save_requests.size(), 1u);
  // Each save request pairs the dialog settings with the file path proposed to the dialog.
  const SaveDialogSettings& settings = window.save_requests[0].first;
  EXPECT_EQ(settings.title, "保存复利计算结果");
  EXPECT_EQ(settings.filter, "*.TXT|*.TXT");
  EXPECT_EQ(settings.default_ext, "TXT");
  EXPECT_EQ(window.save_requests[0].second, "") << "the first save proposes no file";
  // The path written is remembered, and the next dialog will propose it.
  EXPECT_EQ(commands.last_save_path(), path);
}

// Paths name files as the file system spells them (UTF-8); only the error box's
// message is code page 936.
TEST(CommandsSave, UsesTheChosenNameAsTheFileSystemSpellsIt) {
  ScratchFolder folder;
  const std::string path = folder.path("复利结果.TXT");
  FakeWindow window;
  window.pane = "x\r\n";
  window.save_answers.push_back(path);
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::save);

  EXPECT_TRUE(window.errors.empty());
  // folder.names() lists what was actually created, so a name converted to another encoding would
  // show up as a different entry.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"复利结果.TXT"});
  EXPECT_EQ(read_bytes(path), "x\r\n");
}

TEST(CommandsSave, ShowsAChineseFolderInCodePage936) {
  ScratchFolder folder;
  FakeWindow window;
  // The middle folder is never created, so creating the file fails.
  window.save_answers.push_back(folder.path("没有/结果.TXT"));
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::save);

  ASSERT_EQ(window.errors.size(), 1u);
  // Only the path inside the message goes through utf8_to_gbk; the system's text after it is
  // compared as it stands.
  EXPECT_EQ(window.errors[0], "Cannot create file \"" + utf8_to_gbk(folder.path("没有/结果.TXT")) +
                                  "\". No such file or directory");
}

// One text for the parameterised Save test. name labels the instance. existing_file, when set, is
// written to the target first, which shows that Save replaces a file rather than appending to it.
struct PaneCase {
  std::string name;
  std::string pane;
  std::optional<std::string> existing_file;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const PaneCase& c, std::ostream* os) { *os << c.name; }

class CommandsSavePane : public ::testing::TestWithParam<PaneCase> {};

TEST_P(CommandsSavePane, FileHoldsThePaneTextOnly) {
  const PaneCase& c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.path("out.txt");
  if (c.existing_file) write_bytes(path, *c.existing_file);
  FakeWindow window;
  window.pane = c.pane;
  window.save_answers.push_back(path);
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::save);

  EXPECT_TRUE(window.errors.empty());
  // The file must equal the pane exactly. No line break may be added at the end, none may be
  // dropped, and no bytes may be left over from a longer earlier file.
  EXPECT_EQ(read_bytes(path), c.pane);
  EXPECT_EQ(window.pane, c.pane) << "saving leaves the pane alone";
}

// A one-period run: one period line and its total line, each ending in a line break.
const std::string kRun = period_line(1, kYear, "5") + "\r\n" + total_line("1", kYear, "5") + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, CommandsSavePane,
    ::testing::Values(
        PaneCase{"EmptyPane", "", std::nullopt},
        PaneCase{"EmptyPaneCutsExistingFile", "", std::string(1000, 'x')},
        PaneCase{"BlankLines", "a\r\n\r\n\r\nb\r\n", std::nullopt},
        PaneCase{"NoFinalLineBreak", kRun + "typed", std::nullopt},
        PaneCase{"TextTypedBelowARun", kRun + "\xD6\xD0 note\r\n\r\n", std::nullopt},
        PaneCase{"OverALongerFile", kRun, std::string(100000, 'y') + "\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST(CommandsSave, CancelledDialogWritesNothingAndKeepsTheEarlierPath) {
  ScratchFolder folder;
  const std::string first = folder.path("first.TXT");
  FakeWindow window;
  window.pane = kRun;
  // The dialog answers in turn: a path, a cancel (nullopt), an answer ended without a path (empty
  // string), and then a second path. Only the first and the last should write a file.
  window.save_answers = {first, std::nullopt, std::string(), folder.path("third.TXT")};
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::save);
  // Removing the first file lets the checks below show that neither the cancel nor the empty
  // answer writes anything, not even to the remembered path.
  fs::remove(first);
  run_command(window, commands, &Commands::save);  // cancelled
  run_command(window, commands, &Commands::save);  // ended without a path
  EXPECT_EQ(commands.last_save_path(), first);
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(folder.names().empty());
  EXPECT_TRUE(window.errors.empty());

  run_command(window, commands, &Commands::save);
  ASSERT_EQ(window.save_requests.size(), 4u);
  // Every later dialog proposes the last written path, even after the cancel and the empty answer.
  EXPECT_EQ(window.save_requests[1].second, first);
  EXPECT_EQ(window.save_requests[2].second, first);
  EXPECT_EQ(window.save_requests[3].second, first);
  EXPECT_EQ(commands.last_save_path(), folder.path("third.TXT"));
}

// A fake window that reads the saved file when the information box shows.
struct WindowReadingTheFile : FakeWindow {
  std::string path;
  std::vector<std::string> file_when_told;
  void show_information(std::string_view utf8_message) override {
    file_when_told.push_back(read_bytes(path));
    FakeWindow::show_information(utf8_message);
  }
};

TEST(CommandsSave, CharactersWrittenAsQuestionMarksAreToldAfterTheFileIsWritten) {
  ScratchFolder folder;
  WindowReadingTheFile window;
  window.path = folder.path("results.TXT");
  window.pane = "a?b?\r\n";
  // The fake reports 2 unwritable characters, the first being U+1F600. The expected notice is
  // built from exactly these two numbers.
  window.pane_unwritable = {2, 0x1F600};
  window.save_answers.push_back(window.path);
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::save);

  EXPECT_TRUE(window.errors.empty());
  EXPECT_EQ(read_bytes(window.path), "a?b?\r\n");
  EXPECT_EQ(window.file_when_told, std::vector<std::string>{"a?b?\r\n"});
  EXPECT_EQ(window.notices, std::vector<std::string>{
                                "2 characters were written as \"?\": code page 936 cannot hold them. "
                                "The first is \"\U0001F600\" (U+1F600)."});
  // The notice is the last window call, made after the write.
  EXPECT_EQ(window.calls.back(), "show_information");
}

TEST(CommandsSave, APaneCodePage936HoldsWholeGivesNoNotice) {
  ScratchFolder folder;
  FakeWindow window;
  // pane_unwritable keeps the fake's default here, so no notice is expected.
  window.pane = "?\r\n";  // a question mark typed as such
  window.save_answers.push_back(folder.path("results.TXT"));
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::save);

  EXPECT_TRUE(window.notices.empty());
}

TEST(CommandsSave, AFailedSaveGivesItsErrorAndNoNotice) {
  ScratchFolder folder;
  FakeWindow window;
  window.pane = "?\r\n";
  // The fake reports an unwritable character, but the failed create gives only the error and no
  // notice.
  window.pane_unwritable = {1, 0xFFFF};
  window.save_answers.push_back(folder.path("missing/results.TXT"));
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::save);

  EXPECT_EQ(window.errors.size(), 1u);
  EXPECT_TRUE(window.notices.empty());
}

// A save that fails still becomes last_save_path, so the next dialog proposes the same path again.
TEST(CommandsSave, FailedSaveStillRemembersThePath) {
  ScratchFolder folder;
  const std::string missing = folder.path("missing/results.TXT");
  FakeWindow window;
  window.save_answers = {missing, std::nullopt};
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::save);
  run_command(window, commands, &Commands::save);

  EXPECT_EQ(window.errors.size(), 1u);
  EXPECT_EQ(commands.last_save_path(), missing);
  ASSERT_EQ(window.save_requests.size(), 2u);
  EXPECT_EQ(window.save_requests[1].second, missing);
}

// Shows the Save failure for the path, expecting the file (if any) untouched.
void expect_create_failure(const std::string& chosen_path, const std::string& shown_path,
                           const std::string& system_text) {
  // shown_path is the path as the error message spells it, which can differ from the chosen path,
  // for example when the chosen path holds "..".
  FakeWindow window;
  window.pane = kRun;
  window.save_answers.push_back(chosen_path);
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::save);

  EXPECT_EQ(window.errors,
            std::vector<std::string>{"Cannot create file \"" + shown_path + "\". " + system_text});
  // The chosen path is what gets remembered, not the spelling shown in the message.
  EXPECT_EQ(commands.last_save_path(), chosen_path);
  EXPECT_EQ(window.pane, kRun);
}

TEST(CommandsSaveFailure, MissingFolderNamesTheFullPath) {
  ScratchFolder folder;
  // The ".." is resolved in the message even though sub does not exist either.
  expect_create_failure(folder.path("sub/../missing/r.TXT"), folder.path("missing/r.TXT"),
                        "No such file or directory");
  // A failed Save must not create the missing folder.
  EXPECT_FALSE(fs::exists(folder.root() / "missing"));
}

TEST(CommandsSaveFailure, FolderAsTheName) {
  ScratchFolder folder;
  // A folder sits where the file should go. Save must fail with the system's text and leave the
  // folder in place.
  fs::create_directory(folder.root() / "results.TXT");
  expect_create_failure(folder.path("results.TXT"), folder.path("results.TXT"), "Is a directory");
  EXPECT_TRUE(fs::is_directory(folder.root() / "results.TXT"));
}

// While it lives, file permissions apply to this process even when it runs as
// root: the effective user becomes "nobody", the real and saved users stay.
class EffectiveUserNobody {
 public:
  static constexpr uid_t kNobody = 65534;
  // switched_ is true only when the process runs as root and seteuid succeeds. A process that is
  // not root keeps its user.
  EffectiveUserNobody() : switched_(geteuid() == 0 && seteuid(kNobody) == 0) {}
  ~EffectiveUserNobody() {
    // Aborts when root cannot be restored, since the process would otherwise carry on under the
    // wrong user.
    if (switched_ && seteuid(0) != 0) std::abort();
  }
  EffectiveUserNobody(const EffectiveUserNobody&) = delete;
  EffectiveUserNobody& operator=(const EffectiveUserNobody&) = delete;
  // Permission bits bind either after the switch or when the process never ran as root.
  bool permissions_apply() const { return switched_ || geteuid() != 0; }

 private:
  bool switched_;
};

TEST(CommandsSaveFailure, ReadOnlyFileKeepsItsContent) {
  ScratchFolder folder;
  const std::string path = folder.path("results.TXT");
  write_bytes(path, "earlier results\r\n");
  // Read-only for owner, group and others.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder itself may be written in: only the file is read-only.
  fs::permissions(folder.root(), fs::perms::all);

  {
    // The braces restore the effective user before the checks below and before ScratchFolder
    // removes the folder.
    EffectiveUserNobody nobody;
    if (!nobody.permissions_apply()) {
      GTEST_SKIP() << "running as root without a way to drop privileges: "
                      "permission bits do not stop root";
    }
    // Here the chosen path and the shown path are the same.
    expect_create_failure(path, path, "Permission denied");
  }
  EXPECT_EQ(read_bytes(path), "earlier results\r\n");
  // The listing shows only the original file.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"results.TXT"})
      << "no temporary file is left behind";
}

}  // namespace
}  // namespace fuli::testing
