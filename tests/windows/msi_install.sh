#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# fuli.msi installed silently into a fresh Wine prefix, as a user would, then
# removed again: a package that needs no administrator and installs per user,
# the programs, the user's guide and the licence files in the user's own
# programs folder, the Start-menu entry 复利计算模拟 pointing at fuli.exe as the
# shell reads it, the installed fuli-sim.exe running, and nothing of it left
# after the removal.
#   msi_install.sh WINE_RUN PREFIX MSI MSI_SCOPE_EXE SHORTCUT_TARGET_EXE
set -eu
wine_run=$1 prefix=$2 msi=$3 msi_scope=$4 shortcut_target=$5
fail() { echo "msi_install: $*" >&2; "$wine_run" --stop "$prefix"; exit 1; }

rm -rf "$prefix"  # a fresh prefix: nothing of an earlier run can stand in
"$wine_run" --start "$prefix"
windows_msi="Z:$(realpath "$msi" | tr / '\\')"
programs="$prefix/drive_c/users/$(id -un)/AppData/Local/Programs/fuli"
start_menu="$prefix/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"

scope=$("$wine_run" "$prefix" "$msi_scope" "$windows_msi" | tr -d '\r')
[ "$scope" = "$(printf 'elevation: not required\nALLUSERS: none')" ] || fail "the package asks for: $scope"

"$wine_run" "$prefix" msiexec /i "$windows_msi" /qn || fail "install failed ($?)"
for file in fuli.exe fuli-sim.exe README.txt COPYING.txt NOTICES.txt; do
  [ -f "$programs/$file" ] || fail "$file is not in $programs"
done
entries=$(cd "$start_menu" && ls -- *.lnk 2>/dev/null || true)
[ "$entries" = "复利计算模拟.lnk" ] || fail "the Start-menu entries are: ${entries:-none}"
windows_entry="Z:$(printf '%s' "$start_menu/复利计算模拟.lnk" | tr / '\\')"
target=$(LC_ALL=C.UTF-8 "$wine_run" "$prefix" "$shortcut_target" "$windows_entry" | tr -d '\r') ||
  fail "the Start-menu entry cannot be read"
expected_target="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\fuli\\fuli.exe"
[ "$target" = "$expected_target" ] || fail "the Start-menu entry points at '$target', not '$expected_target'"
"$wine_run" "$prefix" reg query 'HKCU\Software\fuli' >/dev/null || fail "no key of the install in the user's registry"

expected=$(printf '第1年收益=:1050\n第2年收益=:1102.5\n第3年收益=:1157.625\n3年总计收益=:3310.125')
actual=$(LC_ALL=C.UTF-8 "$wine_run" "$prefix" "$programs/fuli-sim.exe" 1000 0.05 3) || fail "installed fuli-sim.exe failed"
[ "$actual" = "$expected" ] || fail "installed fuli-sim.exe printed: $actual"

"$wine_run" "$prefix" msiexec /x "$windows_msi" /qn || fail "removal failed ($?)"
[ ! -e "$programs/fuli-sim.exe" ] || fail "fuli-sim.exe is still there after the removal"
! ls "$start_menu"/*.lnk >/dev/null 2>&1 || fail "the Start-menu entry is still there after the removal"
! "$wine_run" "$prefix" reg query 'HKCU\Software\fuli' >/dev/null 2>&1 || fail "the user's registry key is still there"

"$wine_run" --stop "$prefix"
echo "fuli.msi: installed for the user, ran, removed: 1 passed, 0 failed"
