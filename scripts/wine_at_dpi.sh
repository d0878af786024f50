#!/bin/bash
# Runs a Windows program under Wine with the screen at DPI ($1): in the
# sandbox's prefix at 96, else in a copy of it that reports that DPI, made
# the first time it is asked for. DPI@WIDTHxHEIGHT (96@800x600) runs it on a
# screen of that size instead: an Xvfb of its own, and a prefix of its own,
# whose Wine knows only that screen. Usage: wine_at_dpi.sh DPI[@SIZE] program.exe [arguments]
set -euo pipefail
dpi=${1%@*}
screen=""
[[ $1 == *@* ]] && screen=${1#*@}
shift
if [ "$dpi" != 96 ] || [ -n "$screen" ]; then
    base="${WINEPREFIX:?run inside scripts/wine_sandbox.sh}"
    prefix="$base-dpi$dpi${screen:+-$screen}"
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
[ -n "$screen" ] || exec wine "$@"

# A display number nobody holds; another script may take one at the same
# moment, so a server that does not come up moves on to the next number.
xvfb_pid=""
for n in $(seq 151 250); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
        export DISPLAY=":$n"
        break
    fi
    xvfb_pid=""
done
[ -n "$xvfb_pid" ] || { echo "no X display of $screen could be started" >&2; exit 1; }
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
status=0
wine "$@" || status=$?
exit "$status"
