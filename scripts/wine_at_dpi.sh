#!/bin/bash
# Runs a Windows program under Wine with the screen at DPI ($1): in the
# sandbox's prefix at 96, else in a copy of it that reports that DPI, made
# the first time it is asked for. Usage: wine_at_dpi.sh DPI program.exe [arguments]
set -euo pipefail
dpi=$1
shift
if [ "$dpi" != 96 ]; then
    base="${WINEPREFIX:?run inside scripts/wine_sandbox.sh}"
    prefix="$base-dpi$dpi"
    (
        flock 9
        if [ ! -d "$prefix" ]; then
            # Linked, not copied: the prefix is large and the tests only read
            # its files; the registry and the .ini files, which Wine rewrites,
            # are copies of their own.
            cp -al "$base" "$prefix.new"
            find "$prefix.new" -maxdepth 3 \( -name '*.reg' -o -name '*.ini' \) -type f | while read -r file; do
                cp --remove-destination "$base${file#"$prefix.new"}" "$file"
            done
            hex=$(printf '%08x' "$dpi")
            sed -i "s/^\"LogPixels\"=dword:.*/\"LogPixels\"=dword:$hex/" "$prefix.new/user.reg" "$prefix.new/system.reg"
            mv "$prefix.new" "$prefix"
        fi
    ) 9>"$base.dpi.lock"
    export WINEPREFIX="$prefix"
fi
exec wine "$@"
