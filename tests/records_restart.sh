#!/bin/bash
# The records of the saves across the end of Wine itself, on a fresh prefix:
# each phase of records_restart_tests.exe leaves the program running, and
# every process of the prefix is then ended (wineserver -k), as a power cut
# would end it. Runs inside scripts/wine_sandbox.sh.
# Usage: records_restart.sh records_restart_tests.exe
set -euo pipefail
base="${WINEPREFIX:?run inside scripts/wine_sandbox.sh}"
export WINEPREFIX="$base-restart"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX" "$WINEPREFIX.log"' EXIT
rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
bash "$(dirname "$0")/../scripts/wine_fonts.sh" "$WINEPREFIX"
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
# Into a file: the program left running holds on to what the phase's output went to.
log="$WINEPREFIX.log"
for phase in 1_SaveThenEnd 2_UndoLastSaveAfterTheEnd 3_SavedChangesAfterTheEnd; do
    status=0
    wine "$1" --gtest_also_run_disabled_tests --gtest_filter="RecordsAcrossRestart.DISABLED_$phase" >"$log" 2>&1 ||
        status=1
    cat "$log"
    [ "$status" = 0 ] && grep -q '\[  PASSED  \] 1 test' "$log" || exit 1
    wineserver -k 2>/dev/null || true
    wineserver -w
done
