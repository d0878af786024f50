#!/bin/sh
# Opens the package and checks it: exactly the program, README.txt and
# registry-values.txt in one folder named for the version, the program as
# built, both texts with CRLF line ends throughout, the version filled in.
# Usage: check_package.sh quorvane-<version>.zip quorvane.exe
set -eu
if [ $# -ne 2 ]; then
    echo "usage: $0 quorvane-<version>.zip quorvane.exe" >&2
    exit 2
fi
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") exe=$2
name=$(basename "$zip" .zip)
version=${name#quorvane-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake -E tar tf "$zip" | sed 's:/$::' | sort >"$work/listed"
printf '%s\n' "$name" "$name/README.txt" "$name/quorvane.exe" "$name/registry-values.txt" | sort >"$work/expected"
diff "$work/expected" "$work/listed" >/dev/null || fail "the package holds other files than expected:
$(diff "$work/expected" "$work/listed")"
(cd "$work" && cmake -E tar xf "$zip")
cmp -s "$work/$name/quorvane.exe" "$exe" || fail "its quorvane.exe is not $exe"
for text in README.txt registry-values.txt; do
    file=$work/$name/$text
    [ -s "$file" ] || fail "$text is empty"
    bare=$(awk '!/\r$/ { print NR; exit }' "$file")
    [ -z "$bare" ] || fail "$text: line $bare does not end with CRLF"
    [ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$text does not end with CRLF"
done
grep -q "QUORVANE $version" "$work/$name/README.txt" || fail "README.txt does not name version $version"
! grep -q '@VERSION@' "$work/$name/README.txt" || fail "README.txt still holds @VERSION@"
grep -q 'HKEY_LOCAL_MACHINE' "$work/$name/registry-values.txt" || fail "registry-values.txt holds no values"
echo "ok: $name.zip holds the program and two CRLF texts"
