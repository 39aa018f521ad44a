#!/usr/bin/env bash
# Renders the window and launcher icon's PNG sizes from resources/icons/aimwright.svg (needs
# rsvg-convert, Debian package librsvg2-bin). The PNGs are committed; run this after changing
# the SVG.
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" aimwright.svg -o "aimwright-$size.png"
done
