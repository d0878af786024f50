#!/bin/sh
# Checks the shipped program: every imported function must be on the reviewed
# list and exported by Windows 95 and NT4 alike (check_imports.sh), no other
# DLL may be needed, it must carry its manifest and version resource with the
# project's version, and the file must stay small.
# Usage: check_executable.sh quorvane.exe allowed_imports.txt max_bytes version
set -eu
if [ $# -ne 4 ]; then
    echo "usage: $0 quorvane.exe allowed_imports.txt max_bytes version (as 2.51)" >&2
    exit 2
fi
exe=$1 allowed=$2 max_bytes=$3 version=$4
version_pattern=$(printf '%s' "$version" | sed 's/\./\\./g')
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}

actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$objdump" -p "$exe" | awk '
    /DLL Name:/ { dll = tolower($3); next }
    dll != "" && /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ { print dll " " $3; next }
    /^$/ { }' | sort -u >"$actual"

if [ ! -s "$actual" ]; then
    echo "FAIL: no imports read from $exe"
    exit 1
fi
sh "$(dirname "$0")/check_imports.sh" "$actual" "$allowed"

if ! grep -q 'Microsoft.Windows.Common-Controls' "$exe"; then
    echo "FAIL: no manifest asking for the common controls 6.0"
    exit 1
fi
if ! grep -aq "assemblyIdentity version=\"$version_pattern\." "$exe"; then
    echo "FAIL: the manifest does not give version $version"
    exit 1
fi
# Version strings are UTF-16; dropping the NULs makes them greppable.
for name in FileVersion ProductVersion; do
    if ! tr -d '\000' <"$exe" | grep -aq "$name.\{0,3\}$version_pattern"; then
        echo "FAIL: no $name $version in the version resource"
        exit 1
    fi
done

size=$(wc -c <"$exe")
if [ "$size" -gt "$max_bytes" ]; then
    echo "FAIL: $exe is $size bytes, over $max_bytes"
    exit 1
fi
echo "ok: $(wc -l <"$actual") imports, all reviewed; $size bytes"
