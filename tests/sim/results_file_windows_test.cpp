// SPDX-License-Identifier: GPL-3.0-or-later
// The results file writer's Windows side, under the system's own rules:
// attributes, security descriptors, sharing, devices and pipes, wide and
// long names, the system's error texts.
// clang-format off
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
// clang-format on

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <thread>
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

// Returns the Failure message, or "(no failure)" when saving succeeds, so each test compares a
// single string.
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
  // The saved file must not carry the hidden attribute.
  EXPECT_EQ(GetFileAttributesW(utf8_to_wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  write_results_file(path, "");
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"results.TXT"});  // no temporary file left
}

TEST(WindowsResultsFile, ReadOnlyFileIsRefusedWithTheSystemsText) {
  ScratchFolder folder;
  const std::string path = folder.path("kept.txt");
  write_bytes(path, "earlier\r\n");
  // The read-only attribute alone, with no change to the access list, makes saving fail with
  // ERROR_ACCESS_DENIED.
  ASSERT_TRUE(SetFileAttributesW(utf8_to_wide(path).c_str(), FILE_ATTRIBUTE_READONLY));

  const std::string message = failure_of(path, kExampleBytes);
  EXPECT_EQ(message, cannot_create(path, ERROR_ACCESS_DENIED));
  // Checks the trimming directly: the message must not end with a full stop.
  EXPECT_NE(message.back(), '.');
  EXPECT_EQ(read_bytes(path), "earlier\r\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"kept.txt"});
}

TEST(WindowsResultsFile, FileHeldOpenByAnotherProgramIsRefused) {
  ScratchFolder folder;
  const std::string path = folder.path("open.txt");
  write_bytes(path, "earlier\r\n");
  // Share mode 0 refuses every other open, so saving meets ERROR_SHARING_VIOLATION while this
  // handle is held. The handle is closed before the earlier content is read back.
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
  // A folder's own name is refused with ERROR_ACCESS_DENIED.
  EXPECT_EQ(failure_of(folder.path("folder"), kExampleBytes),
            cannot_create(folder.path("folder"), ERROR_ACCESS_DENIED));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"folder"});
}

// Paths are UTF-8: a Chinese name reaches the file system whole.
TEST(WindowsResultsFile, ChineseNameArrivesWhole) {
  ScratchFolder folder;
  const std::string name = "\xE5\xA4\x8D\xE5\x88\xA9 \xE6\x9C\x88.TXT";  // 复利 月.TXT
  // The folder goes through u8string, so the whole path handed to write_results_file is UTF-8.
  write_results_file(reinterpret_cast<const char*>(folder.root().u8string().c_str()) + std::string("\\") + name,
                     kExampleBytes);
  // The expected path is built from the UTF-8 bytes through char8_t, apart from the writer's own
  // conversion. A mangled name would therefore fail the exists check.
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

// One attribute row; PrintTo makes gtest show only its name.
struct KeptAttributes {
  const char* name;
  DWORD attributes;
};

void PrintTo(const KeptAttributes& kept, std::ostream* out) { *out << kept.name; }

class WindowsResultsFileAttributes : public ::testing::TestWithParam<KeptAttributes> {};

// The new file takes the earlier one's place as ReplaceFileW would: with its
// attributes, and the archive mark of a changed file.
TEST_P(WindowsResultsFileAttributes, ReplacedFileKeepsTheEarlierFilesAttributes) {
  ScratchFolder folder;
  const std::string path = folder.path("r.txt");
  const std::wstring wide = utf8_to_wide(path);
  write_bytes(path, "earlier\r\n");
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), GetParam().attributes));

  write_results_file(path, kExampleBytes);
  EXPECT_EQ(read_bytes(path), kExampleBytes);
  // FILE_ATTRIBUTE_NORMAL is dropped and ARCHIVE is added. The Plain row therefore expects ARCHIVE
  // alone, and HiddenArchive expects the value it set.
  EXPECT_EQ(GetFileAttributesW(wide.c_str()), (GetParam().attributes & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"r.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    EarlierAttributes, WindowsResultsFileAttributes,
    ::testing::Values(KeptAttributes{"Hidden", FILE_ATTRIBUTE_HIDDEN}, KeptAttributes{"System", FILE_ATTRIBUTE_SYSTEM},
                      KeptAttributes{"HiddenSystem", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
                      KeptAttributes{"HiddenArchive", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
                      KeptAttributes{"Plain", FILE_ATTRIBUTE_NORMAL}),
    [](const ::testing::TestParamInfo<KeptAttributes>& info) { return std::string(info.param.name); });

// Returns the file's discretionary access list as SDDL text: "(unreadable)" when it cannot be
// read, "(none)" when the conversion gives no text. access_list points into descriptor, so only
// descriptor and text are freed.
std::string access_list_of(const std::wstring& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL access_list = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                            &access_list, nullptr, &descriptor) != ERROR_SUCCESS) {
    return "(unreadable)";
  }
  wchar_t* text = nullptr;
  ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                       &text, nullptr);
  const std::string result = text == nullptr ? "(none)" : wide_to_utf8(text);
  LocalFree(text);
  LocalFree(descriptor);
  return result;
}

// Returns the process user's SID as text, read from the token's TokenUser entry into a 1024-byte
// buffer. It is empty when the conversion gives no text.
std::wstring current_user_sid() {
  HANDLE token = nullptr;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
  std::vector<unsigned char> buffer(1024);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, buffer.data(), DWORD(buffer.size()), &size);
  CloseHandle(token);
  wchar_t* text = nullptr;
  ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text);
  const std::wstring sid = text == nullptr ? L"" : text;
  LocalFree(text);
  return sid;
}

// The earlier file's own access list (here: its owner alone) stays, not the
// one the folder would give a new file (which lets everyone read it).
TEST(WindowsResultsFile, ReplacedFileKeepsTheEarlierFilesAccessList) {
  ScratchFolder folder;
  const std::string path = folder.path("private.txt");
  const std::wstring wide = utf8_to_wide(path);
  write_bytes(path, "earlier\r\n");
  const std::string folders_own = access_list_of(wide);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // "D:P" marks the list protected from inheritance, and its one entry grants full access (FA) to
  // the current user alone.
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
      (L"D:P(A;;FA;;;" + current_user_sid() + L")").c_str(), SDDL_REVISION_1, &descriptor, nullptr));
  ASSERT_TRUE(SetFileSecurityW(wide.c_str(), DACL_SECURITY_INFORMATION, descriptor));
  LocalFree(descriptor);
  const std::string earlier = access_list_of(wide);
  // If the two lists matched, keeping the earlier list could not be told apart from inheriting the
  // folder's.
  ASSERT_NE(earlier, folders_own);

  write_results_file(path, kExampleBytes);
  EXPECT_EQ(read_bytes(path), kExampleBytes);
  EXPECT_EQ(access_list_of(wide), earlier);
  // A new file gets what the folder gives.
  write_results_file(folder.path("new.txt"), kExampleBytes);
  EXPECT_EQ(access_list_of(utf8_to_wide(folder.path("new.txt"))), folders_own);
}

// Runs the rest of a test in the folder, so that a device name that the
// system took for a file would show up there.
class CurrentFolder {
 public:
  // Saves the current folder before changing it, so the destructor restores it even when an
  // assertion ends the test early.
  explicit CurrentFolder(const std::filesystem::path& folder) : earlier_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(earlier_); }

 private:
  std::filesystem::path earlier_;
};

class WindowsResultsFileDevice : public ::testing::TestWithParam<const char*> {};

// A device is written in place, as the Linux writer writes /dev/null; one the
// system cannot open is refused with the reason the system gives for it.
TEST_P(WindowsResultsFileDevice, DeviceIsWrittenInPlaceOrRefusedWithItsOwnReason) {
  ScratchFolder folder;
  const CurrentFolder inside(folder.root());
  const std::string name = GetParam();
  // Asks the system itself, with a write-only open of the name. Its error is taken at once, before
  // any other call can change GetLastError.
  const HANDLE device = CreateFileW(utf8_to_wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const DWORD error = GetLastError();
  if (device != INVALID_HANDLE_VALUE) CloseHandle(device);
  // A read-write open tells console input apart, since GetNumberOfConsoleInputEvents succeeds only
  // on a console input handle.
  const HANDLE reading =
      CreateFileW(utf8_to_wide(name).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD events = 0;
  const bool console_input = reading != INVALID_HANDLE_VALUE && GetNumberOfConsoleInputEvents(reading, &events);
  if (reading != INVALID_HANDLE_VALUE) CloseHandle(reading);

  // There are three outcomes. Console input is refused with ERROR_ACCESS_DENIED under the name as
  // typed. A name the system could not open is refused with that error and the full path. Any
  // other device takes the bytes.
  const std::string message = failure_of(name, kExampleBytes);
  if (console_input) {
    EXPECT_EQ(message, cannot_create(name, ERROR_ACCESS_DENIED));
  } else if (device == INVALID_HANDLE_VALUE) {
    EXPECT_EQ(message, cannot_create(full_path(name), error));
  } else {
    EXPECT_EQ(message, "(no failure)");
  }
  // No name, nul.txt and aux.txt included, may leave a file in the current folder.
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

// gtest names allow only letters, digits and underscores, so "\\.\NUL" becomes "____NUL" and
// "CONIN$" becomes "CONIN_".
std::string device_row_name(const ::testing::TestParamInfo<const char*>& info) {
  std::string row;
  for (const char c : std::string(info.param)) row += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return row;
}

INSTANTIATE_TEST_SUITE_P(DeviceNames, WindowsResultsFileDevice,
                         ::testing::Values("NUL", "nul", "\\\\.\\NUL", "nul.txt", "aux.txt", "CON", "CONIN$",
                                           "CONOUT$", "COM1", "LPT1"),
                         device_row_name);

// The null device takes the bytes on every Windows, under any of its names.
TEST(WindowsResultsFile, NullDeviceTakesTheBytes) {
  ScratchFolder folder;
  const CurrentFolder inside(folder.root());
  for (const char* name : {"NUL", "nul", "\\\\.\\NUL"}) {
    EXPECT_EQ(failure_of(name, kExampleBytes), "(no failure)") << name;
  }
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

// A pipe is written in place: the reader gets the bytes as they come.
TEST(WindowsResultsFile, PipeGetsTheBytesInPlace) {
  // The process id in the name keeps runs in different processes from sharing one pipe.
  const std::string name = "\\\\.\\pipe\\fuli-results-" + std::to_string(GetCurrentProcessId());
  // An inbound byte-mode pipe with one instance and a 64 KiB input buffer.
  const HANDLE pipe = CreateNamedPipeW(utf8_to_wide(name).c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                       1, 0, 1 << 16, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  std::string received;
  // Connects, then reads until ReadFile fails or returns 0 bytes, as it does once the writer
  // closes its end. received is read only after join.
  std::thread reader([&] {
    ConnectNamedPipe(pipe, nullptr);
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0) received.append(buffer, read);
  });
  EXPECT_EQ(failure_of(name, kExampleBytes), "(no failure)");
  reader.join();
  CloseHandle(pipe);
  EXPECT_EQ(received, kExampleBytes);
}

// Creates the folders of a path longer than MAX_PATH through "\\?\" names.
void create_long_folder(const std::wstring& folder) {
  // Searching from index 4 passes over the separator of a drive root such as "C:\". Each prefix is
  // then created in turn; a folder that already exists makes CreateDirectoryW fail, and that is
  // ignored.
  for (std::size_t at = folder.find(L'\\', 4); at != std::wstring::npos; at = folder.find(L'\\', at + 1)) {
    CreateDirectoryW((L"\\\\?\\" + folder.substr(0, at)).c_str(), nullptr);
  }
  CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
}

void remove_long_folder(const std::wstring& folder, const std::wstring& root) {
  // Removes the deepest folder first, cutting one component per step, and stops once the path is
  // no longer than root, so root itself is not removed.
  for (std::wstring step = folder; step.size() > root.size(); step = step.substr(0, step.find_last_of(L'\\'))) {
    RemoveDirectoryW((L"\\\\?\\" + step).c_str());
  }
}

// A folder path of about 300 characters: the file and its temporary file
// (whose name is longer still) are made there, and an earlier file is replaced.
TEST(WindowsResultsFile, PathBeyondMaxPathIsWritten) {
  ScratchFolder folder;
  const std::wstring root = folder.root().wstring();
  std::wstring deep = root;
  while (deep.size() < 300) deep += L"\\" + std::wstring(40, L'd');
  create_long_folder(deep);
  const std::string path = wide_to_utf8(deep) + "\\results.txt";
  ASSERT_GT(path.size(), std::size_t{MAX_PATH});

  // Written twice, so that both creating and replacing run beyond MAX_PATH.
  write_results_file(path, "earlier\r\n");
  write_results_file(path, kExampleBytes);
  // Read back through a "\\?\" name, since a plain name this long exceeds MAX_PATH.
  const HANDLE file = CreateFileW((L"\\\\?\\" + utf8_to_wide(path)).c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::string bytes(4096, '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  EXPECT_EQ(bytes, kExampleBytes);
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((L"\\\\?\\" + deep + L"\\*").c_str(), &found);
  std::vector<std::wstring> names;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // Skips "." and ".." only. Other names starting with a dot are listed, so a leftover
      // temporary file would show.
      if (found.cFileName[0] != L'.' || (found.cFileName[1] != 0 && found.cFileName[1] != L'.')) {
        names.push_back(found.cFileName);
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  EXPECT_EQ(names, std::vector<std::wstring>{L"results.txt"});
  DeleteFileW((L"\\\\?\\" + utf8_to_wide(path)).c_str());
  remove_long_folder(deep, root);
}

// The system's full form folds '.' and '..', and turns forward slashes into backslashes.
TEST(WindowsResultsFile, FullPathIsTheSystemsFullForm) {
  wchar_t current[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
  const std::string folder = wide_to_utf8(current);
  // At a drive root the current folder already ends in '\', so none is added.
  const std::string separator = folder.back() == '\\' ? "" : "\\";
  EXPECT_EQ(full_path("a\\..\\b.TXT"), folder + separator + "b.TXT");
  EXPECT_EQ(full_path("C:/x/./y/../z.txt"), "C:\\x\\z.txt");
}

}  // namespace
}  // namespace fuli
