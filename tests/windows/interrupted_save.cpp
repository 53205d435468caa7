// SPDX-License-Identifier: GPL-3.0-or-later
// fuli-sim.exe ended at a random moment while it writes a long results file,
// as `taskkill /F` ends it (TerminateProcess): the earlier file must stay
// whole and no temporary file may remain beside it. The first round ends it
// as soon as its temporary file holds bytes.
//   interrupted_save [ROUNDS [SEED]]   (fuli-sim.exe is taken from beside it)
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fuli/windows_text.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {

using fuli::testing::ScratchFolder;

// The most periods a run takes (about 75 GB of lines): far more than any
// machine writes in a round's longest wait, so no round can end by itself.
constexpr const wchar_t* kLongRun = L" 1000 0.0000001 2147483647";
constexpr DWORD kStartLimitMs = 60000;

std::wstring beside_this_program(const std::wstring& name) {
  std::wstring self(32768, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), DWORD(self.size())));
  return self.substr(0, self.find_last_of(L'\\') + 1) + name;
}

// The temporary file is marked for deletion between its creation and its
// first byte (one step, but a step): the rounds end the program from there on.
bool temporary_file_written(const ScratchFolder& folder) {
  std::error_code vanished;
  for (const auto& entry : std::filesystem::directory_iterator(folder.root())) {
    if (entry.path().filename() != "results.txt" && entry.file_size(vanished) > 0) return true;
  }
  return false;
}

HANDLE start_saving(const std::wstring& program, const std::string& target) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                 OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  std::wstring command = L"\"" + program + L"\" -o \"" + fuli::utf8_to_wide(target) + L"\"" + kLongRun;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  CloseHandle(nul);
  if (!started) return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

// One round; returns what went wrong, or "" when nothing did.
std::string round_ended_after(const std::wstring& program, DWORD delay_ms) {
  ScratchFolder folder;
  const std::string target = folder.path("results.txt");
  std::string earlier;
  for (int line = 0; line < 1000; ++line) earlier += "earlier line " + std::to_string(line) + "\r\n";
  fuli::testing::write_bytes(target, earlier);

  const HANDLE process = start_saving(program, target);
  if (process == nullptr) return "cannot start fuli-sim.exe";
  // Ended only once it writes, then after the delay.
  for (DWORD waited = 0; !temporary_file_written(folder); waited += 5) {
    if (waited > kStartLimitMs || WaitForSingleObject(process, 5) == WAIT_OBJECT_0) {
      TerminateProcess(process, 1);
      CloseHandle(process);
      return "fuli-sim.exe made no temporary file";
    }
  }
  Sleep(delay_ms);
  const bool still_running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  TerminateProcess(process, 1);
  WaitForSingleObject(process, INFINITE);
  CloseHandle(process);
  if (!still_running) return "fuli-sim.exe ended by itself";

  std::string fault;
  if (fuli::testing::read_bytes(target) != earlier) fault += " the earlier file changed;";
  for (const std::string& name : folder.names()) {
    if (name != "results.txt") fault += " left behind: " + name + ";";
  }
  return fault;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 8;
  const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
  std::printf("seed %u\n", seed);
  std::mt19937 generator(seed);
  std::uniform_int_distribution<DWORD> delay_ms(0, 1500);
  const std::wstring program = beside_this_program(L"fuli-sim.exe");
  int failures = 0;
  for (int round = 0; round < rounds; ++round) {
    const DWORD delay = round == 0 ? 0 : delay_ms(generator);
    const std::string fault = round_ended_after(program, delay);
    std::printf("ended %lu ms into the write:%s\n", static_cast<unsigned long>(delay),
                fault.empty() ? " earlier file whole, nothing left behind" : fault.c_str());
    if (!fault.empty()) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
