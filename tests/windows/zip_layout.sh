#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# fuli-windows.zip as a user opens it: one folder fuli-VERSION/ holding the
# two programs, the user's guide, the licence and the notices, nothing else;
# the texts with Windows line ends and the licence the project's own.
#   zip_layout.sh UNZIP ZIP VERSION SOURCE_DIR
set -eu
unzip=$1 zip=$2 version=$3 source=$4
fail() { echo "zip_layout: $*" >&2; exit 1; }

folder=fuli-$version
listing=$("$unzip" -Z1 "$zip" | sort)
expected=$(printf '%s\n' "$folder/" "$folder/COPYING.txt" "$folder/NOTICES.txt" "$folder/README.txt" \
  "$folder/fuli-sim.exe" "$folder/fuli.exe" | sort)
[ "$listing" = "$expected" ] || fail "the archive holds:
$listing"

crlf() { sed 's/$/\r/' "$1"; }
[ "$("$unzip" -p "$zip" "$folder/COPYING.txt" | md5sum)" = "$(crlf "$source/COPYING" | md5sum)" ] ||
  fail "COPYING.txt is not COPYING with Windows line ends"
[ "$("$unzip" -p "$zip" "$folder/NOTICES.txt" | md5sum)" = "$(crlf "$source/NOTICES" | md5sum)" ] ||
  fail "NOTICES.txt is not NOTICES with Windows line ends"
"$unzip" -p "$zip" "$folder/README.txt" | grep -q "GNU General Public License" ||
  fail "README.txt does not name the licence"
lines=$("$unzip" -p "$zip" "$folder/README.txt" | wc -l)
[ "$lines" -le 150 ] || fail "README.txt has $lines lines: not a short guide"
echo "fuli-windows.zip: one folder, its files and texts: 1 passed, 0 failed"
