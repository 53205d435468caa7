#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""fuli-sim --chart's SVG read by an XML parser and rendered to pixels by
librsvg (rsvg-convert), the pixels read back through ImageMagick.

Usage: svg_check.py FULI_SIM CASE"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def chart(folder, *arguments, status=0):
    path = os.path.join(folder, "chart.svg")
    run = subprocess.run([FULI_SIM, "--chart", path, *arguments], capture_output=True,
                         env=dict(os.environ, LC_ALL="C.UTF-8"))
    if run.returncode != status:
        fail("%s: exit status %d, standard error %r" % (arguments, run.returncode, run.stderr))
    with open(path, "rb") as f:
        data = f.read()
    # Self-contained: nothing fetched from elsewhere.
    if re.search(rb"(href|src)\s*=|@import|url\(", data):
        fail("the SVG refers to something outside it")
    return path, ElementTree.fromstring(data), run.stderr.decode()


def pixels(folder, svg_path):
    png = os.path.join(folder, "chart.png")
    subprocess.run(["rsvg-convert", "--background-color=white", "-o", png, svg_path], check=True)
    size = subprocess.run(["identify", "-format", "%w %h", png], check=True, capture_output=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return width, height, lambda x, y: raw[3 * (y * width + x):3 * (y * width + x) + 3]


def is_curve(rgb):
    r, g, b = rgb
    return b > 120 and b - r > 60


def path_points(root):
    paths = root.findall(SVG + "path")
    if len(paths) != 1:
        fail("%d paths, not one curve" % len(paths))
    numbers = [float(n) for n in re.findall(r"-?[0-9.]+", paths[0].get("d"))]
    return list(zip(numbers[0::2], numbers[1::2]))


def texts(root):
    return [t.text or "" for t in root.iter(SVG + "text")]


def check_worked_example(folder):
    path, root, _ = chart(folder, "1000", "0.05", "3")
    if root.tag != SVG + "svg" or root.get("width") != "800" or root.get("height") != "480":
        fail("root %s %s x %s" % (root.tag, root.get("width"), root.get("height")))
    if root.find(SVG + "title").text != "基数：1000  利率：0.05  时间：3  单位：年":
        fail("title %r" % root.find(SVG + "title").text)
    labels = texts(root)
    for label in ["1", "2", "3", "年", "1060", "1100", "1160"]:
        if label not in labels:
            fail("no label %r among %r" % (label, labels))
    points = path_points(root)
    if len(points) != 3:
        fail("%d points for three periods" % len(points))
    width, height, at = pixels(folder, path)
    if (width, height) != (800, 480):
        fail("rendered at %d x %d" % (width, height))
    for x, y in points:
        if not any(is_curve(at(int(x) + dx, int(y) + dy)) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            fail("no curve drawn at the point %s, %s" % (x, y))
    if at(width - 1, height - 1) != b"\xff\xff\xff":
        fail("the background is not white")


def check_every_column_keeps_its_extremes(folder):
    # Growth factor -1: the values alternate between 1 and -1, so each pixel
    # column of the plot covers both; a chart that sampled would lose one.
    path, root, _ = chart(folder, "1", "-2", "100000")
    points = path_points(root)
    top = round(min(y for _, y in points))
    bottom = round(max(y for _, y in points))
    columns = sorted({int(x) for x, _ in points})
    if len(columns) < 700:
        fail("only %d columns for 100000 periods" % len(columns))
    _, _, at = pixels(folder, path)
    for x in columns[1:]:  # the first column lies under the value axis
        drawn = [y for y in range(top - 3, bottom + 4) if is_curve(at(x, y))]
        if not drawn or abs(min(drawn) - top) > 1 or abs(max(drawn) - bottom) > 1:
            fail("column %d drawn over %s, not %d..%d" % (x, drawn and (min(drawn), max(drawn)), top, bottom))


def check_overflow_says_where_it_ends(folder):
    _, root, err = chart(folder, "1", "1", "20000", status=1)
    if err != "fuli-sim: Floating point overflow\n":
        fail("standard error %r" % err)
    if not root.find(SVG + "title").text.endswith("（溢出，图止于第16383年）"):
        fail("title %r" % root.find(SVG + "title").text)
    # The period axis ends at the last finite period: the curve runs across the plot.
    if max(x for x, _ in path_points(root)) < 755:
        fail("the curve stops short of the plot's right end")


def check_empty_chart_has_axes(folder):
    path, root, _ = chart(folder, "1000", "0.05", "0")
    if root.findall(SVG + "path"):
        fail("a curve in an empty chart")
    if len(root.findall(SVG + "line")) < 4 or "0" not in texts(root) or "1" not in texts(root):
        fail("no axes in an empty chart")
    pixels(folder, path)


def check_unit_text_stays_text(folder):
    path, root, _ = chart(folder, "--", "1000", "0.05", "3", "<a&b>\x01\"")
    if "<a&b>\ufffd\"" not in texts(root):
        fail("unit label %r" % texts(root))
    pixels(folder, path)


CASES = {
    "worked_example": check_worked_example,
    "every_column_keeps_its_extremes": check_every_column_keeps_its_extremes,
    "overflow_says_where_it_ends": check_overflow_says_where_it_ends,
    "empty_chart_has_axes": check_empty_chart_has_axes,
    "unit_text_stays_text": check_unit_text_stays_text,
}

if __name__ == "__main__":
    FULI_SIM = sys.argv[1]
    with tempfile.TemporaryDirectory() as scratch:
        CASES[sys.argv[2]](scratch)
