// SPDX-License-Identifier: GPL-3.0-or-later
// Tells how an installer package asks to be installed, through Windows
// Installer's own reading of it:
//   msi_scope PACKAGE
// prints "elevation: required" or "elevation: not required" (the summary's
// word count, bit 8) and "ALLUSERS: <value>" ("ALLUSERS: none" when unset, a
// per-user install).
#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT kWordCount = 15;          // PID_WORDCOUNT of the summary information
constexpr INT kElevationNotRequired = 8;  // its bit for a package a plain user installs

}  // namespace

int wmain(int argc, wchar_t** argv) {
  MSIHANDLE database = 0;
  if (argc != 2 || MsiOpenDatabaseW(argv[1], reinterpret_cast<LPCWSTR>(MSIDBOPEN_READONLY), &database) != ERROR_SUCCESS) {
    std::fputs("usage: msi_scope PACKAGE\n", stderr);
    return 2;
  }
  MSIHANDLE summary = 0;
  UINT type = 0;
  INT word_count = 0;
  FILETIME unused_time;
  DWORD unused_length = 0;
  MsiGetSummaryInformationW(database, nullptr, 0, &summary);
  MsiSummaryInfoGetPropertyW(summary, kWordCount, &type, &word_count, &unused_time, nullptr, &unused_length);
  std::printf("elevation: %s\n", (word_count & kElevationNotRequired) != 0 ? "not required" : "required");

  MSIHANDLE view = 0, record = 0;
  std::wstring all_users = L"none";
  MsiDatabaseOpenViewW(database, L"SELECT `Value` FROM `Property` WHERE `Property` = 'ALLUSERS'", &view);
  MsiViewExecute(view, 0);
  if (MsiViewFetch(view, &record) == ERROR_SUCCESS) {
    wchar_t value[64];
    DWORD length = 64;
    MsiRecordGetStringW(record, 1, value, &length);
    all_users = value;
    MsiCloseHandle(record);
  }
  std::printf("ALLUSERS: %ls\n", all_users.c_str());
  MsiCloseHandle(view);
  MsiCloseHandle(summary);
  MsiCloseHandle(database);
  return 0;
}
