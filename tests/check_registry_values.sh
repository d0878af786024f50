#!/bin/sh
# Fails when the committed document of registry values differs from what the
# program's tables give, and shows the difference.
# Usage: check_registry_values.sh registry_values docs/registry-values.md
set -eu
if [ $# -ne 2 ]; then
    echo "usage: $0 registry_values docs/registry-values.md" >&2
    exit 2
fi
made=$(mktemp)
trap 'rm -f "$made"' EXIT
"$1" >"$made"
if ! diff -u "$2" "$made"; then
    echo "FAIL: $2 is not what the tables give; make it again with: $1 > $2"
    exit 1
fi
echo "ok: $2 matches the tables"
