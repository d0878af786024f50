#!/bin/bash
# Copies the fonts of the fonts-wine package that a Wine prefix lacks into its
# Fonts folder. Debian 12's Wine 8 does not load them from where the package
# puts them; without them "MS Shell Dlg", Tahoma and "MS Sans Serif" are drawn
# in the wider DejaVu Sans and dialog captions get cut. Cheap when nothing is
# missing, so callers run it every time.
# Usage: wine_fonts.sh WINEPREFIX
set -euo pipefail
wine_fonts=/usr/share/wine/fonts
if [ $# -ne 1 ]; then
    echo "usage: $0 WINEPREFIX" >&2
    exit 2
fi
prefix_fonts="$1/drive_c/windows/Fonts"
if [ ! -d "$wine_fonts" ]; then
    echo "No Wine fonts in $wine_fonts: install the Debian package fonts-wine." >&2
    exit 1
fi
if [ ! -d "$prefix_fonts" ]; then
    echo "$1 is not a Wine prefix: it has no drive_c/windows/Fonts." >&2
    exit 1
fi
for font in "$wine_fonts"/*; do
    [ -e "$prefix_fonts/${font##*/}" ] || cp "$font" "$prefix_fonts/"
done
