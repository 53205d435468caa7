// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_dialog.h"

#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>

namespace fuli {

// Each "|" becomes a zero in place and one more zero is appended: "Text|*.txt" turns into
// "Text\0*.txt\0", and the zero that c_str() adds closes the list with two zeros.
std::wstring dialog_filter(std::wstring_view filter) {
  std::wstring list(filter);
  std::replace(list.begin(), list.end(), L'|', L'\0');
  list += L'\0';
  return list;
}

// Only the part after the last "\" or "/" is searched for a dot, so a dotted folder does not
// count: "C:\dir.v2\report" with "txt" gives "C:\dir.v2\report.txt", while "a\b.csv" comes back
// unchanged, as does any path when the extension is empty.
std::wstring with_default_extension(std::wstring_view path, std::wstring_view extension) {
  const std::size_t separator = path.find_last_of(L"\\/");
  const std::wstring_view name = separator == std::wstring_view::npos ? path : path.substr(separator + 1);
  std::wstring result(path);
  if (name.find(L'.') == std::wstring_view::npos && !extension.empty()) {
    result += L'.';
    result += extension;
  }
  return result;
}

std::wstring dialog_path_buffer(std::wstring_view proposed) {
  std::wstring buffer(kSavePathBuffer, L'\0');
  // A proposed path of kSavePathBuffer characters or more is left out, so the dialog opens on an
  // empty name; a shorter path always leaves at least one trailing zero.
  if (proposed.size() < kSavePathBuffer) std::copy(proposed.begin(), proposed.end(), buffer.begin());
  return buffer;
}

std::string save_dialog_failure_message(unsigned long code) {
  switch (code) {
    case FNERR_BUFFERTOOSMALL:
      return "The save dialog could not give the path: it is longer than the 32767 characters a path may have.";
    case FNERR_INVALIDFILENAME:
      return "The save dialog could not take the file name: it is not a valid path.";
    default:
      break;
  }
  char text[96];
  // %04lX pads to at least four hex digits, so a code of 0x5 reads "0x0005".
  std::snprintf(text, sizeof text, "The save dialog failed (common dialog error 0x%04lX).", code);
  return text;
}

SaveDialogResult ask_save_path(HWND owner, const std::wstring& title, const std::wstring& filter,
                               const std::wstring& default_extension, const std::wstring& proposed) {
  std::wstring buffer = dialog_path_buffer(proposed);
  const std::wstring filters = dialog_filter(filter);
  // Zero-initialised, so every field not set below, lpstrDefExt included, stays empty.
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(kSavePathBuffer);
  dialog.lpstrTitle = title.c_str();
  // No lpstrDefExt: some dialogs append the default extension in their own
  // letter case, so the extension rule is applied here, below.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  // A cancel also returns FALSE, but CommDlgExtendedError then gives 0, so the result has neither
  // a path nor a failure.
  if (!GetSaveFileNameW(&dialog)) return {std::nullopt, CommDlgExtendedError()};
  // Cuts the text at the dialog's terminating zero, dropping the zero padding.
  buffer.resize(buffer.find(L'\0'));
  if (buffer.empty()) return {};
  return {with_default_extension(buffer, default_extension), 0};
}

}  // namespace fuli
