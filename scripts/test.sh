#!/bin/bash
# Installs what is missing, builds everything and runs every test: the core's
# native tests, a few seconds of fuzzing, then the Windows tests under Wine on
# a private Xvfb; then makes the package and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh test
bash scripts/build.sh all >/dev/null

status=0
ctest --test-dir build/native --output-on-failure || status=1
ctest --test-dir build/fuzz --output-on-failure || status=1
source scripts/wine_sandbox.sh
ctest --test-dir build/win-tests --output-on-failure || status=1
package=$(bash scripts/package.sh build/package | tail -1) &&
    sh tests/check_package.sh "$package" build/program/quorvane.exe || status=1
exit $status
