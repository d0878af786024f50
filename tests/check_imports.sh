#!/bin/sh
# Checks a list of imports, one 'dll function' a line, against the reviewed
# list: each must be on it, exported by Windows 95 and NT4 alike (first
# Windows 95), and a Windows 95/98/Me stub must say why it does no harm.
# Usage: check_imports.sh imports.txt allowed_imports.txt
set -eu
if [ $# -ne 2 ]; then
    echo "usage: $0 imports.txt allowed_imports.txt" >&2
    exit 2
fi
awk '
    # The reviewed list first: dll function first-windows [9x-stub  # reason]
    FNR == NR {
        if ($0 ~ /^[ \t]*(#|$)/) next
        line = $0; reason = ""
        if (index(line, "#")) {
            reason = substr(line, index(line, "#") + 1)
            line = substr(line, 1, index(line, "#") - 1)
        }
        n = split(line, field, " ")
        name = tolower(field[1]) " " field[2]
        if (n < 3 || n > 4 || field[3] !~ /^(95|98|2000|XP)$/ || (n == 4 && field[4] != "9x-stub")) {
            print "FAIL: reviewed list, line " FNR ": want \"dll function 95|98|2000|XP [9x-stub  # why harmless]\": " $0
            bad = 1; next
        }
        if (n == 4 && reason !~ /[A-Za-z]/) {
            print "FAIL: reviewed list, line " FNR ": a 9x stub must say why it does no harm: " $0
            bad = 1; next
        }
        first[name] = field[3]; stub[name] = (n == 4)
        next
    }
    NF == 0 { next }
    {
        name = tolower($1) " " $2; count++
        if (!(name in first)) unlisted = unlisted "\n" name
        else if (first[name] != "95") missing = missing "\n" name " (first in Windows " first[name] ")"
    }
    END {
        if (count == 0) { print "FAIL: no imports to check"; exit 1 }
        if (unlisted != "") {
            print "FAIL: imports not on the reviewed list (check where each first exists, then add it):" unlisted
            bad = 1
        }
        if (missing != "") {
            print "FAIL: imports that Windows 95 or NT4 lacks (look them up at run time):" missing
            bad = 1
        }
        exit bad
    }' "$2" "$1"
