#!/bin/sh
# Every picture the README shows must be a file in docs/.
# Usage: check_readme_pictures.sh README.md
set -eu
readme=$1
root=$(dirname "$readme")
pictures=$(grep -o '!\[[^]]*\]([^)]*)' "$readme" | sed 's/.*](\([^)]*\))/\1/' || true)
[ -n "$pictures" ] || { echo "FAIL: $readme shows no pictures"; exit 1; }
missing=0
for picture in $pictures; do
    case $picture in
    docs/*) [ -f "$root/$picture" ] || { echo "FAIL: $readme shows $picture, which is not there"; missing=1; } ;;
    *) echo "FAIL: $readme shows $picture, which is not in docs/"; missing=1 ;;
    esac
done
[ $missing -eq 0 ] && echo "ok: $(echo "$pictures" | wc -l) pictures, all in docs/"
exit $missing
