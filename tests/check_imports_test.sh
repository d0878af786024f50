#!/bin/bash
# The imports check as a table: stand-in import lists against the reviewed list
# of the program and against small stand-in lists; each case passes or fails
# with the reason expected.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
own="$here/../platform/allowed_imports.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in reviewed list with functions that Windows 95 lacks.
stand_in=$work/stand_in.txt
cat >"$stand_in" <<'LIST'
# dll function first-windows
kernel32.dll CloseHandle 95
kernel32.dll GetFileAttributesA 95
kernel32.dll GetFileAttributesExA 98
kernel32.dll IsDebuggerPresent 98
kernel32.dll CreateSemaphoreW 95 9x-stub  # never waited on: one thread
user32.dll MessageBoxA 95
user32.dll GetComboBoxInfo 98
msvcrt.dll malloc 95
msvcrt.dll _aligned_malloc XP
LIST
# The same with one faulty line each.
cp "$stand_in" "$work/stub_without_reason.txt"
echo 'kernel32.dll LoadLibraryW 95 9x-stub' >>"$work/stub_without_reason.txt"
cp "$stand_in" "$work/no_first_windows.txt"
echo 'advapi32.dll RegOpenKeyExA' >>"$work/no_first_windows.txt"
cp "$stand_in" "$work/unknown_mark.txt"
echo 'gdi32.dll AlphaBlend 2000 real' >>"$work/unknown_mark.txt"

# name | reviewed list | imports, ';' between lines | expected: ok, or a part of the failure
cases=(
    "the program's own imports|$own|kernel32.dll CloseHandle;user32.dll MessageBoxA;msvcrt.dll malloc;comdlg32.dll GetSaveFileNameA|ok"
    "DLL names in any case|$own|KERNEL32.dll CloseHandle;USER32.DLL MessageBoxA|ok"
    "a Windows 95/98/Me stub that says why|$own|advapi32.dll OpenProcessToken|ok"
    "InitCommonControlsEx imported|$own|kernel32.dll CloseHandle;comctl32.dll InitCommonControlsEx|Windows 95 or NT4 lacks"
    "SHGetSpecialFolderPathA imported|$own|shell32.dll SHGetSpecialFolderPathA|Windows 95 or NT4 lacks"
    "not on the list|$own|kernel32.dll CloseHandle;kernel32.dll GetTickCount64|not on the reviewed list"
    "listed under another DLL|$own|user32.dll CloseHandle|not on the reviewed list"
    "only Windows 95 functions|$stand_in|kernel32.dll CloseHandle;kernel32.dll GetFileAttributesA|ok"
    "GetFileAttributesExA, from Windows 98|$stand_in|kernel32.dll GetFileAttributesA;kernel32.dll GetFileAttributesExA|Windows 95 or NT4 lacks"
    "IsDebuggerPresent, from Windows 98|$stand_in|kernel32.dll IsDebuggerPresent|kernel32.dll IsDebuggerPresent (first in Windows 98)"
    "a C runtime function from Windows XP|$stand_in|msvcrt.dll malloc;msvcrt.dll _aligned_malloc|Windows 95 or NT4 lacks"
    "a stub that does not say why|$work/stub_without_reason.txt|kernel32.dll CloseHandle|line 11: a 9x stub must say why"
    "a line with no first Windows|$work/no_first_windows.txt|kernel32.dll CloseHandle|line 11: want"
    "a line with an unknown mark|$work/unknown_mark.txt|kernel32.dll CloseHandle|line 11: want"
    "no imports at all|$own||no imports to check"
)

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name list imports expected <<<"$entry"
    tr ';' '\n' <<<"$imports" >"$work/imports.txt"
    output=$(sh "$here/check_imports.sh" "$work/imports.txt" "$list" 2>&1)
    status=$?
    if [ "$expected" = ok ]; then
        [ $status -eq 0 ] && result=pass || result="expected ok, got: $output"
    elif [ $status -eq 0 ]; then
        result="expected a failure with \"$expected\", but it passed"
    elif [[ "$output" != *"$expected"* ]]; then
        result="expected \"$expected\", got: $output"
    else
        result=pass
    fi
    if [ "$result" = pass ]; then
        echo "ok   $name"
    else
        echo "FAIL $name: $result"
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
