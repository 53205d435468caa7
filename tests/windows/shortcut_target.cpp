// SPDX-License-Identifier: GPL-3.0-or-later
// Tells where a shortcut points, through the shell's own reading of it:
//   shortcut_target SHORTCUT.lnk
// prints the target's path in UTF-8 and a line end.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

namespace {

// The first call asks only for the size, which counts the terminating zero because the length is
// -1; the string is one shorter, so the second call writes that zero into the string's own end. A
// failed first call gives size 0 and an empty string.
std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(size > 0 ? size - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: shortcut_target SHORTCUT.lnk\n", stderr);
    return 2;
  }
  // The && chain stops at the first failed step, so a later pointer stays null and target stays
  // empty; Release is guarded for that reason.
  CoInitialize(nullptr);
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  wchar_t target[MAX_PATH] = L"";
  const bool read =
      SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(argv[1], STGM_READ)) &&
      SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH));
  if (file != nullptr) file->Release();
  // Both interfaces are released before CoUninitialize, while COM is still set up.
  if (link != nullptr) link->Release();
  CoUninitialize();
  // Exit codes: 2 for wrong arguments, 1 when any step of the shell's reading failed, 0 once the
  // path is printed.
  if (!read) {
    std::fprintf(stderr, "shortcut_target: cannot read %s\n", utf8(argv[1]).c_str());
    return 1;
  }
  std::printf("%s\n", utf8(target).c_str());
  return 0;
}
