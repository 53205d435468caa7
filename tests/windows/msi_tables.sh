#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# fuli.msi's tables as msitools reads them: the string table in code page 936,
# the Start-menu entry named 复利计算模拟 with a short name, pointing at
# fuli.exe, and both programs carrying the version, so that an upgrade replaces
# them.
#   msi_tables.sh MSIINFO MSI VERSION
set -eu
msiinfo=$1 msi=$2 version=$3
fail() { echo "msi_tables: $*" >&2; exit 1; }
field() { printf '%s\n' "$1" | cut -f"$2"; }

codepage=$("$msiinfo" export "$msi" _ForceCodepage | tr -d '\r' | sed -n 3p)
[ "$(field "$codepage" 1)" = 936 ] || fail "the string table's code page is '$codepage'"

shortcut=$("$msiinfo" export "$msi" Shortcut | tr -d '\r' | grep '^StartMenuEntry	') || fail "no Start-menu entry"
[ "$(field "$shortcut" 3)" = "fuli|复利计算模拟" ] || fail "the entry's name is '$(field "$shortcut" 3)'"
[ "$(field "$shortcut" 5)" = "[INSTALLDIR]fuli.exe" ] || fail "the entry points at '$(field "$shortcut" 5)'"

files=$("$msiinfo" export "$msi" File | tr -d '\r')
for id in fuli.exe fuli_sim.exe; do
  row=$(printf '%s\n' "$files" | grep "^$id	") || fail "no file $id"
  [ "$(field "$row" 5)" = "$version.0" ] || fail "$id has the version '$(field "$row" 5)'"
done
echo "fuli.msi: code page, Start-menu entry and versions: 1 passed, 0 failed"
