#!/bin/bash
# Makes the pictures of docs/ from the real program: builds it, starts it under
# Wine on a private Xvfb with a temporary Wine prefix (scripts/wine_sandbox.sh,
# which also copies Wine's fonts in), goes through the windows as a user would
# and takes each window's picture. Run it again whenever a window changes.
# Usage: screenshots.sh [folder] [dpi] [screen]   (docs/, 96 and 1024x768 by
# default; the pictures of docs/ are taken so, other DPIs and screen sizes
# are for looking at the windows)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-docs}
dpi=${2:-96}
export SANDBOX_SCREEN=${3:-1024x768}
bash scripts/packages.sh test
bash scripts/build.sh program >/dev/null
cmake --build build/program --target window_driver >/dev/null
mkdir -p "$folder"
source scripts/wine_sandbox.sh
if [ "$dpi" != 96 ]; then
    for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
        wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    done
    wineserver -w
fi
source scripts/plant_adapters.sh
# Every save below writes into the temporary prefix only.

driver() { wine build/program/window_driver.exe "$@"; }

# The X window of a visible top-level window with exactly this caption.
window_of() {
    local caption=$1 id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | tail -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "screenshots: no visible window \"$caption\"" >&2
    return 1
}

# Waits for the window to be drawn, then takes it as it is on the screen.
shoot() {
    local caption=$1 file=$2 id
    id=$(window_of "$caption")
    sleep 1
    import -window "$id" "$folder/$file"
    echo "$folder/$file"
}

wine build/program/quorvane.exe &
# The splash comes first with the same caption; the main window follows it.
splash=$(window_of Quorvane)
for _ in $(seq 100); do
    main=$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | grep -vx "$splash" | tail -1 || true)
    [ -n "$main" ] && break
    sleep 0.1
done
[ -n "$main" ] || { echo "screenshots: the main window did not appear" >&2; exit 1; }
shoot Quorvane main-window.png

# Keys go to the window with the X input focus; there is no window manager to
# give it. The main window's first button has the focus: the optimizer.
xdotool windowfocus "$main"
sleep 0.3
xdotool key space
driver choose "Connection Optimizer" "Windows XP"
driver click "Connection Optimizer" "High-Speed provider"
shoot "Connection Optimizer" optimizer-express.png

driver click "Connection Optimizer" "Preview Changes..."
shoot "Preview Changes" preview.png
driver click "Preview Changes" "Close"

xdotool windowfocus "$(window_of "Connection Optimizer")"
sleep 0.3
xdotool key ctrl+Tab
shoot "Connection Optimizer" optimizer-advanced.png

driver click "Connection Optimizer" "Measure..."
shoot "Measure Connection" measure.png
driver click "Measure Connection" "Close"

# Two saves, for "Saved Changes" to list: the Advanced tab's, then "Use Windows' Default".
sleep 1
driver choose "Connection Optimizer" "Windows XP"
driver click "Connection Optimizer" "Save Settings"
driver click "Optimization Complete" "< Back to Menu"
driver wait Quorvane
xdotool windowfocus "$main"
sleep 0.3
xdotool key space
xdotool windowfocus "$(window_of "Connection Optimizer")"
sleep 0.3
xdotool key ctrl+Tab
driver choose "Connection Optimizer" "Windows 98"
driver click "Connection Optimizer" "Use Windows' Default"
driver click "Connection Optimizer" "Save Settings"
driver click "Optimization Complete" "< Back to Menu"
driver wait Quorvane
driver tray S
shoot "Saved Changes" saved-changes.png
driver click "Saved Changes" "Close"

xdotool windowfocus "$main"
sleep 0.3
# Optimizer, Test Your Speed, About: the third button.
xdotool key Tab Tab space
shoot "About Quorvane" about.png

wineserver -k
