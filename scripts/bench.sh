#!/bin/bash
# Benchmarks of the Express save (over the in-memory store natively, and over
# the real registry of a fresh Wine prefix) and of the Advanced rules.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh test
bash scripts/build.sh all >/dev/null
build/native/express_benchmark
build/native/advanced_benchmark
source scripts/wine_sandbox.sh
wine build/win-tests/registry_benchmark.exe "${1:-200}"
