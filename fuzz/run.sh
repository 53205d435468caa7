#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzz target of a FULI_FUZZ build for a set time (arguments: the
# build folder, the seconds each target runs). Each starts from its saved
# inputs in fuzz/corpus/<target>/ and grows a working corpus of its own in
# <build>/fuzz/work/<target>/; an input that finds a fault is written to
# <build>/fuzz/findings/<target>/ and ends that target's run.
set -uo pipefail
build=$1
seconds=${2:-180}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for target in text_engine number_forms; do
  work="$build/fuzz/work/$target"
  findings="$build/fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  echo "fuzz: $target for ${seconds}s"
  # Inputs of up to 4 KB from the start: a step takes several bytes, and a
  # fault may need dozens of steps.
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -max_len=4096 -len_control=0 \
      -rss_limit_mb=4096 -artifact_prefix="$findings/" "$work" "$here/corpus/$target" 2>&1 |
    grep -E '^(#[0-9]+[[:space:]]+(DONE|INITED)|stat::|==[0-9]+==|fault:|SUMMARY|artifact_prefix|Test unit written)' || true
  found=$(find "$findings" -type f | wc -l)
  if [ "$found" -gt 0 ]; then
    status=1
    echo "fuzz: $target found $found fault(s); the inputs are in $findings"
  else
    echo "fuzz: $target found nothing"
  fi
done
cat <<TEXT
fuzz: findings go to $build/fuzz/findings/<target>/. Replay one with
  $build/fuzz/fuzz_<target> <file>
make it small with
  $build/fuzz/fuzz_<target> -minimize_crash=1 -runs=100000 -exact_artifact_path=<small file> <file>
and, once the fault is fixed, keep the small input in fuzz/corpus/<target>/:
the test fuzz_corpus_<target> replays it in every test run.
TEXT
exit $status
