# Sourced: starts a private Xvfb (1024x768, or the size in SANDBOX_SCREEN)
# and a fresh Wine prefix in a temporary folder, and removes both when the
# calling script ends, however it ends.
sandbox=$(mktemp -d /tmp/quorvane-test.XXXXXX)
xvfb_pid=""
stop_sandbox() {
    # The prefix and its copies at other DPIs (scripts/wine_at_dpi.sh).
    for prefix in "$sandbox"/prefix*/; do WINEPREFIX="${prefix%/}" wineserver -k 2>/dev/null || true; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$sandbox"
}
trap stop_sandbox EXIT

display=""
for n in $(seq 91 150); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb ":$display" -screen 0 "${SANDBOX_SCREEN:-1024x768}x24" -nolisten tcp >"$sandbox/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

export DISPLAY=":$display" WINEPREFIX="$sandbox/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
bash "$(dirname "${BASH_SOURCE[0]}")/wine_fonts.sh" "$WINEPREFIX"
# Without a window manager Wine waits two seconds for every managed window to
# map or unmap; unmanaged windows behave the same and do not wait.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
