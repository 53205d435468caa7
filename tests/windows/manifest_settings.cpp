// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' manifests as Windows' loader reads them: each program named
// on the command line (beside this one) must declare long-path awareness in
// its activation context, or paths beyond 260 characters stay refused where
// the system enables long paths.
//   manifest_settings PROGRAM.exe...
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr const wchar_t* kSettings2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";

std::wstring beside_this_program(const std::wstring& name) {
  std::wstring self(32768, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), DWORD(self.size())));
  return self.substr(0, self.find_last_of(L'\\') + 1) + name;
}

// The setting's value in the program's manifest resource, or why there is none.
std::wstring setting_of(const std::wstring& program, const wchar_t* name) {
  ACTCTXW request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = program.c_str();
  request.lpResourceName = MAKEINTRESOURCEW(1);
  const HANDLE context = CreateActCtxW(&request);
  if (context == INVALID_HANDLE_VALUE) return L"(no manifest: error " + std::to_wstring(GetLastError()) + L")";
  wchar_t value[64] = {};
  SIZE_T written = 0;
  const BOOL found = QueryActCtxSettingsW(0, context, kSettings2016, name, value, 64, &written);
  ReleaseActCtx(context);
  return found ? std::wstring(value) : L"(not declared)";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    const std::wstring value = setting_of(beside_this_program(argv[i]), L"longPathAware");
    std::printf("%ls longPathAware: %ls\n", argv[i], value.c_str());
    if (value != L"true") ++failures;
  }
  return failures == 0 && argc > 1 ? 0 : 1;
}
