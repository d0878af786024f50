#!/bin/bash
# Benchmarks: the Express save over the in-memory store natively and over the
# real registry of a fresh Wine prefix, the Advanced rules, opening the preview
# window, start-up under Wine, and how fast the measure window answers while
# its worker searches; and the MTU search's requests and simulated time over
# simulated paths.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh test
bash scripts/build.sh all >/dev/null
build/native/express_benchmark
build/native/advanced_benchmark
build/native/preview_benchmark
build/native/mtu_search_table
source scripts/wine_sandbox.sh
wine build/win-tests/registry_benchmark.exe "${1:-200}"
cp build/program/quorvane.exe build/win-tests/quorvane.exe
wine build/win-tests/startup_benchmark.exe 5
# Wine's server and the program trade many messages; handing each over between
# processors is slow and varies much on some machines, so both keep to one.
wineserver -w
taskset -c 0 wine build/win-tests/preview_window_timing.exe 50
wineserver -w
taskset -c 0 wine build/win-tests/measure_latency.exe 300
