// The results file writer's Windows side, under the system's own rules:
// attributes, sharing, wide names, the system's error texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuli/failure.h"
#include "fuli/results_file.h"
#include "fuli/windows_text.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace fuli {
namespace {

using testing::read_bytes;
using testing::ScratchFolder;
using testing::write_bytes;

// "第1年收益=:5", "第2年收益=:5", "2年总计收益=:10", each with CR LF, in code page 936.
const std::string kExampleBytes =
    "\xB5\xDA" "1\xC4\xEA\xCA\xD5\xD2\xE6=:5\r\n"
    "\xB5\xDA" "2\xC4\xEA\xCA\xD5\xD2\xE6=:5\r\n"
    "2\xC4\xEA\xD7\xDC\xBC\xC6\xCA\xD5\xD2\xE6=:10\r\n";

std::string failure_of(const std::string& path, const std::string& bytes) {
  try {
    write_results_file(path, bytes);
  } catch (const Failure& failure) {
    return failure.message();
  }
  return "(no failure)";
}

// The create failure's second place: the system's text for the code, its
// trailing line break and full stop removed.
std::string cannot_create(const std::string& full, DWORD error) {
  std::string text = system_error_text(error);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= 32 || text.back() == '.')) text.pop_back();
  return "Cannot create file \"" + full + "\". " + text;
}

TEST(WindowsResultsFile, SavesTheBytesAndReplacesAnEarlierFileWhole) {
  ScratchFolder folder;
  const std::string path = folder.path("results.TXT");
  write_bytes(path, std::string(4096, 'x'));
  write_results_file(path, kExampleBytes);
  EXPECT_EQ(read_bytes(path), kExampleBytes);
  EXPECT_EQ(GetFileAttributesW(utf8_to_wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  write_results_file(path, "");
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"results.TXT"});  // no temporary file left
}

TEST(WindowsResultsFile, ReadOnlyFileIsRefusedWithTheSystemsText) {
  ScratchFolder folder;
  const std::string path = folder.path("kept.txt");
  write_bytes(path, "earlier\r\n");
  ASSERT_TRUE(SetFileAttributesW(utf8_to_wide(path).c_str(), FILE_ATTRIBUTE_READONLY));

  const std::string message = failure_of(path, kExampleBytes);
  EXPECT_EQ(message, cannot_create(path, ERROR_ACCESS_DENIED));
  EXPECT_NE(message.back(), '.');
  EXPECT_EQ(read_bytes(path), "earlier\r\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"kept.txt"});
}

TEST(WindowsResultsFile, FileHeldOpenByAnotherProgramIsRefused) {
  ScratchFolder folder;
  const std::string path = folder.path("open.txt");
  write_bytes(path, "earlier\r\n");
  const HANDLE held = CreateFileW(utf8_to_wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(failure_of(path, kExampleBytes), cannot_create(path, ERROR_SHARING_VIOLATION));
  CloseHandle(held);
  EXPECT_EQ(read_bytes(path), "earlier\r\n");
}

TEST(WindowsResultsFile, MissingFolderAndFolderNameAreRefused) {
  ScratchFolder folder;
  const std::string missing = folder.path("missing\\results.txt");
  EXPECT_EQ(failure_of(missing, kExampleBytes), cannot_create(missing, ERROR_PATH_NOT_FOUND));
  std::filesystem::create_directory(folder.path("folder"));
  EXPECT_EQ(failure_of(folder.path("folder"), kExampleBytes),
            cannot_create(folder.path("folder"), ERROR_ACCESS_DENIED));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"folder"});
}

// Paths are UTF-8: a Chinese name reaches the file system whole.
TEST(WindowsResultsFile, ChineseNameArrivesWhole) {
  ScratchFolder folder;
  const std::string name = "\xE5\xA4\x8D\xE5\x88\xA9 \xE6\x9C\x88.TXT";  // 复利 月.TXT
  write_results_file(reinterpret_cast<const char*>(folder.root().u8string().c_str()) + std::string("\\") + name,
                     kExampleBytes);
  const std::filesystem::path expected = folder.root() / std::filesystem::path(std::u8string(
                                                              reinterpret_cast<const char8_t*>(name.c_str())));
  ASSERT_TRUE(std::filesystem::exists(expected));
  EXPECT_EQ(std::filesystem::file_size(expected), kExampleBytes.size());
}

TEST(WindowsResultsFile, AnUncommittedWriterLeavesTheEarlierFile) {
  ScratchFolder folder;
  const std::string path = folder.path("results.txt");
  write_bytes(path, "earlier\r\n");
  {
    ResultsFileWriter writer(path);
    writer.write(kExampleBytes);
  }
  EXPECT_EQ(read_bytes(path), "earlier\r\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"results.txt"});
}

TEST(WindowsResultsFile, FullPathIsTheSystemsFullForm) {
  wchar_t current[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
  const std::string folder = wide_to_utf8(current);
  const std::string separator = folder.back() == '\\' ? "" : "\\";
  EXPECT_EQ(full_path("a\\..\\b.TXT"), folder + separator + "b.TXT");
  EXPECT_EQ(full_path("C:/x/./y/../z.txt"), "C:\\x\\z.txt");
}

}  // namespace
}  // namespace fuli
