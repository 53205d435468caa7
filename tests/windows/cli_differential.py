#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""fuli-sim.exe under Wine against the Linux fuli-sim, byte for byte.

The documented examples run through both programs themselves (under Wine one
process each); the seeded random command lines run through cli_batch on each
side, the tools' own code with many command lines in one process. Every
case's exit status, standard output, standard error and results file must be
the same.

cli_differential.py LINUX_BUILD WINDOWS_BUILD WINE_RUN PREFIX WORK [COUNT] [SEED]
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

# The README's examples, and the options and failures around them.
DOCUMENTED = [
    ["1000", "0.05", "3"],
    ["--", "1", "-3", "2", "月"],
    ["--format", "csv", "--decimal-separator", ",", "1000", "0,05", "2"],
    ["-o", "example.TXT", "5", "0", "2"],
    ["1000", "0.05", "3", "日"],
    ["1", "2"],
    ["--format", "xml", "1", "0", "1"],
    ["1e4932", "10", "3"],
    ["abc", "0.05", "3"],
    ["--version"],
]

UNITS = ["年", "月", "日", "", "weeks", " ", "€", "\ue000", "\ue864", "한", "😀", "年 per", "-x"]


def number(draw, separator):
    kind = draw.randrange(10)
    if kind == 0:
        text = str(draw.randint(-10**6, 10**6))
    elif kind == 1:
        text = "%d.%0*d" % (draw.randint(-9999, 9999), draw.randint(1, 6), draw.randint(0, 999999))
    elif kind == 2:
        text = "%de%d" % (draw.randint(1, 999), draw.randint(-4950, 4940))
    elif kind == 3:
        text = "0.%03d" % draw.randint(0, 999)
    elif kind == 4:
        text = draw.choice(["", " ", "abc", "1..2", "+", "-", "1e", "0x10", "1,5", " 7", "7 ", "1e99999"])
    elif kind == 5:
        text = "".join(draw.choice("0123456789") for _ in range(draw.randint(1, 40)))
    elif kind == 6:
        text = "-0.%s" % "".join(draw.choice("0123456789") for _ in range(draw.randint(1, 25)))
    elif kind == 7:
        text = "%d.%de%+d" % (draw.randint(0, 99), draw.randint(0, 99999), draw.randint(-30, 30))
    else:
        text = str(draw.uniform(-1000, 1000))
    return text.replace(".", separator) if separator != "." else text


def random_case(draw, index):
    separator = "," if draw.random() < 0.15 else "."
    options = []
    if separator != ".":
        options += ["--decimal-separator", separator]
    if draw.random() < 0.2:
        options += ["--format", "csv"]
    if draw.random() < 0.15:
        options += ["-o", "case%d.txt" % index]
    periods = (str(draw.randint(-3, 60)) if draw.random() < 0.85
               else draw.choice([str(draw.randint(61, 3000)), number(draw, separator)]))
    rate = number(draw, separator) if draw.random() < 0.3 else "0%s%03d" % (separator, draw.randint(0, 999))
    arguments = [number(draw, separator), rate, periods]
    if draw.random() < 0.7:
        arguments.append(draw.choice(UNITS))
    return options + ["--"] + arguments


# Output goes to files, not pipes: Wine's services, should a program start
# them, would hold a pipe open long after the program ended.
def run_processes(command, cases, folder, environment):
    results = []
    for arguments in cases:
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            done = subprocess.run(command + arguments, cwd=folder, stdout=out, stderr=err, env=environment)
            out.seek(0)
            err.seek(0)
            results.append((done.returncode, out.read(), err.read()))
    return results


def run_batch(command, cases_file, results_file, folder, environment):
    subprocess.run(command + [cases_file, results_file], cwd=folder, env=environment, check=True,
                   stdout=subprocess.DEVNULL)
    return read_batch(results_file)


def read_batch(path):
    data = open(path, "rb").read()
    results, at = [], 0
    while at < len(data):
        line_end = data.index(b"\n", at)
        status = int(data[at:line_end].split()[1])
        at = line_end + 1
        streams = []
        for _ in range(2):
            count_end = data.index(b"\n", at)
            count = int(data[at:count_end])
            streams.append(data[count_end + 1:count_end + 1 + count])
            at = count_end + 1 + count
        results.append((status, streams[0], streams[1]))
    return results


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def compare(name, cases, linux, windows, linux_folder, windows_folder):
    failures = 0
    for index, (arguments, expected, actual) in enumerate(zip(cases, linux, windows)):
        if expected != actual:
            failures += 1
            if failures <= 5:
                print("%s case %d %r:\n  Linux:   %r\n  Windows: %r" % (name, index, arguments, expected, actual))
    for file in sorted(os.listdir(linux_folder)):
        a = open(os.path.join(linux_folder, file), "rb").read()
        path = os.path.join(windows_folder, file)
        b = open(path, "rb").read() if os.path.exists(path) else None
        if a != b:
            failures += 1
            print("%s: results file %s differs" % (name, file))
    if len(linux) != len(windows):
        failures += 1
        print("%s: %d Linux results, %d Windows results" % (name, len(linux), len(windows)))
    return failures


def main():
    linux_build, windows_build, wine_run, prefix, work = sys.argv[1:6]
    count = int(sys.argv[6]) if len(sys.argv) > 6 else 3000
    seed = int(sys.argv[7]) if len(sys.argv) > 7 else 20261215
    linux_environment = dict(os.environ, LC_ALL="C")
    # Wine reads the Unix command line in the locale's character set.
    wine_environment = dict(os.environ, LC_ALL="C.UTF-8", DISPLAY="")
    wine = [wine_run, prefix]
    failures = 0
    started = time.monotonic()

    # The documented examples through the programs themselves.
    linux_folder, windows_folder = fresh(work + "/linux-examples"), fresh(work + "/windows-examples")
    expected = run_processes([linux_build + "/cli/fuli-sim"], DOCUMENTED, linux_folder, linux_environment)
    actual = run_processes(wine + [windows_build + "/fuli-sim.exe"], DOCUMENTED, windows_folder,
                           wine_environment)
    failures += compare("fuli-sim.exe", DOCUMENTED, expected, actual, linux_folder, windows_folder)
    print("documented examples: %.1f s" % (time.monotonic() - started))

    # Seeded random command lines, many in one process on each side.
    draw = random.Random(seed)
    cases = [random_case(draw, i) for i in range(count)]
    cases_file = work + "/cases.txt"
    with open(cases_file, "wb") as f:
        for arguments in cases:
            f.write("\x1f".join(arguments).encode() + b"\n")
    linux_folder, windows_folder = fresh(work + "/linux-random"), fresh(work + "/windows-random")
    linux_started = time.monotonic()
    expected = run_batch([linux_build + "/tests/cli_batch/cli_batch"], cases_file, work + "/linux.txt",
                         linux_folder, linux_environment)
    windows_started = time.monotonic()
    actual = run_batch(wine + [windows_build + "/cli_batch.exe"], cases_file, work + "/windows.txt",
                       windows_folder, wine_environment)
    print("random command lines: Linux %.1f s, Windows %.1f s" % (windows_started - linux_started,
                                                                   time.monotonic() - windows_started))
    failures += compare("random (seed %d)" % seed, cases, expected, actual, linux_folder, windows_folder)

    print("%d documented and %d random command lines: %d passed, %d failed" %
          (len(DOCUMENTED), count, len(DOCUMENTED) + count - failures, failures))
    sys.exit(1 if failures else 0)


main()
