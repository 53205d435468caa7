// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_path_windows.h"

#include <windows.h>

#include <array>
#include <string_view>

namespace fuli::detail {

namespace {

constexpr std::wstring_view kVerbatim = L"\\\\?\\";
constexpr std::wstring_view kDeviceNamespace = L"\\\\.\\";

// Compares only the first prefix.size() characters of text, ordinally and ignoring case (the TRUE
// argument), so "\\?\" matches "\\?\C:\x" and "con" matches "CON"; the size check keeps the
// comparison inside text.
bool starts_with(const std::wstring& text, std::wstring_view prefix) {
  return text.size() >= prefix.size() &&
         CompareStringOrdinal(text.data(), int(prefix.size()), prefix.data(), int(prefix.size()), TRUE) ==
             CSTR_EQUAL;
}

bool is_console_name(const std::wstring& path) {
  static constexpr std::array<std::wstring_view, 3> kNames = {L"CON", L"CONIN$", L"CONOUT$"};
  for (const std::wstring_view name : kNames) {
    // The equal-size test makes this a whole-name match: "conout$" counts as a console name, but
    // "CON.txt" and "CONSOLE" do not.
    if (path.size() == name.size() && starts_with(path, name)) return true;
  }
  return false;
}

}  // namespace

std::wstring full_wide_path(const std::wstring& path) {
  if (is_console_name(path)) return path;
  // Called with no buffer, it returns the size needed including the terminator; 0 is a failure,
  // and then the path is used as typed.
  const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  // A result of length or more is a needed size rather than a count written, so the buffer did not
  // hold the full path and the input is used instead.
  if (written == 0 || written >= length) return path;
  // On success the count excludes the terminator, so this drops the trailing L'\0' that the
  // buffer's length included.
  full.resize(written);
  return full;
}

std::wstring system_path(const std::wstring& path) {
  const std::wstring full = full_wide_path(path);
  if (is_console_name(full) || starts_with(full, kVerbatim) || starts_with(full, kDeviceNamespace)) return full;
  // "\\server\share\y" becomes "\\?\UNC\server\share\y": substr(1) drops one leading backslash so
  // that "UNC" is followed by a single one.
  if (starts_with(full, L"\\\\")) return std::wstring(kVerbatim) + L"UNC" + full.substr(1);
  return std::wstring(kVerbatim) + full;
}

bool names_device(const std::wstring& system_path) {
  if (is_console_name(system_path)) return true;
  // "\\.\NUL" has no separator after the prefix and names a device; "\\.\C:\x" does have one, so
  // it is not treated as a bare device.
  return starts_with(system_path, kDeviceNamespace) &&
         system_path.find_first_of(L"\\/", kDeviceNamespace.size()) == std::wstring::npos;
}

}  // namespace fuli::detail
