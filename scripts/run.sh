#!/bin/bash
# Installs what is missing, builds Quorvane and starts it under Wine, with a
# Wine prefix of the project's own as its registry (~/.wine is not touched).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh run
bash scripts/build.sh program >/dev/null
echo "Built build/program/quorvane.exe"

if [ -z "${DISPLAY:-}" ]; then
    echo "Quorvane is a Windows program with windows: it needs a graphical display." >&2
    echo "Run this command again from a desktop session (DISPLAY is not set)." >&2
    exit 1
fi
export WINEPREFIX="$PWD/.wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -d "$WINEPREFIX" ]; then
    echo "Creating the Wine prefix in $WINEPREFIX"
    wineboot -i >/dev/null 2>&1
fi
# Also for a prefix made before the fonts were copied.
bash scripts/wine_fonts.sh "$WINEPREFIX"
exec wine build/program/quorvane.exe
