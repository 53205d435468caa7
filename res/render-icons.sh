#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the application icon from fuli.svg into the PNG sizes the desktop
# themes look up. The PNGs are kept next to the source so that a build needs
# no image tools; run this again after changing fuli.svg.
set -eu
cd "$(dirname "$0")"
for size in 32 48 64 128 256; do
    # The drawing is 32 units wide: scale the density so each size is drawn
    # from the vector source rather than resampled from a smaller bitmap.
    convert -background none -density $((72 * size / 32)) fuli.svg \
        -resize "${size}x${size}" "PNG32:fuli-${size}.png"
done
# Windows' icon resource: 16 to 48 pixels as bitmaps, 256 as PNG.
convert fuli-32.png -resize 16x16 PNG32:fuli-16.tmp.png
convert fuli-16.tmp.png fuli-32.png fuli-48.png fuli-256.png fuli.ico
rm fuli-16.tmp.png
