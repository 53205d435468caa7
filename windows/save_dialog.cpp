#include "save_dialog.h"

#include <commdlg.h>

#include <algorithm>

namespace fuli {
namespace {

// The dialog's file-name buffer, the terminating zero included.
constexpr std::size_t kPathBuffer = 260;

}  // namespace

std::wstring dialog_filter(std::wstring_view filter) {
  std::wstring list(filter);
  std::replace(list.begin(), list.end(), L'|', L'\0');
  list += L'\0';
  return list;
}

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

std::optional<std::wstring> ask_save_path(HWND owner, const std::wstring& title,
                                          const std::wstring& filter,
                                          const std::wstring& default_extension,
                                          const std::wstring& proposed) {
  std::wstring buffer(kPathBuffer, L'\0');
  std::copy_n(proposed.begin(), std::min(proposed.size(), kPathBuffer - 1), buffer.begin());
  const std::wstring filters = dialog_filter(filter);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(kPathBuffer);
  dialog.lpstrTitle = title.c_str();
  // No lpstrDefExt: some dialogs append the default extension in their own
  // letter case, so the extension rule is applied here, below.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  buffer.resize(buffer.find(L'\0'));
  if (buffer.empty()) return std::nullopt;
  return with_default_extension(buffer, default_extension);
}

}  // namespace fuli
