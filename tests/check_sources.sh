#!/bin/sh
# Rules over the program's sources that no test run could show:
# - every GDI object and menu the program makes goes into a holder
#   (platform/handles.h) in the statement that makes it, so that the holders'
#   counts, which the leak check of every window compares, see it; Wine's
#   GetGuiResources is always 0 and would not;
# - the measuring worker runs optimizer/measure_dialog.cpp's job, core/ and
#   platform/, where no function-local static may be, for the program is
#   built with -fno-threadsafe-statics.
# Usage: check_sources.sh SOURCE_ROOT
set -eu
if [ $# -ne 1 ]; then
    echo "usage: $0 SOURCE_ROOT" >&2
    exit 2
fi
cd "$1"
status=0

# Icons from LoadIconA are the system's to keep, and are not listed.
makers='(Create(Rect|Elliptic|RoundRect|Polygon)Rgn(Indirect)?|ExtCreateRegion|CreateFont(Indirect)?A?|Create(Solid|Pattern|Hatch)Brush|CreateBrushIndirect|CreatePen(Indirect)?|CreateCompatibleBitmap|CreateBitmap(Indirect)?|CreateDIBSection|CreateDIBitmap|CreateCompatibleDC|CreateDCA|CreateICA|LoadImageA|LoadBitmapA|CopyImage|CreateIconIndirect|CreatePopupMenu|CreateMenu)\('
holders='(Bitmap|Font|Brush|Region|Icon|Menu|MemoryDc)Handle|\.Reset\('
for file in $(find core platform ui optimizer shell info -name '*.cpp' -o -name '*.h' | sort); do
    # The statement that makes the object: from the end of the one before.
    unheld=$(awk -v makers="$makers" -v holders="$holders" '
        { code = $0; sub(/[[:space:]]*\/\/.*$/, "", code) }
        { statement = ended ? code : statement "\n" code }
        code ~ makers && statement !~ holders { print FILENAME ":" NR ": " $0 }
        { ended = code ~ /[;{}][[:space:]]*$/ || code ~ /^[[:space:]]*$/ }
    ' "$file")
    if [ -n "$unheld" ]; then
        echo "FAIL: a GDI object or menu made outside a holder:"
        echo "$unheld"
        status=1
    fi
done

statics=$(find core platform optimizer/measure_dialog.cpp -name '*.cpp' -o -name '*.h' | sort |
    xargs grep -nE '^[[:space:]]+static[[:space:]]' |
    grep -vE 'static[[:space:]]+(constexpr|inline)[[:space:]]' | grep -vE ':[0-9]+:[^=;{]*\(' || true)
if [ -n "$statics" ]; then
    echo "FAIL: a function-local static where the measuring worker runs:"
    echo "$statics"
    status=1
fi

[ $status -eq 0 ] && echo "ok: every GDI object in a holder; no static where the worker runs"
exit $status
