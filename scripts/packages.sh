#!/bin/bash
# Installs the Debian packages that are missing for "run" or "test".
set -euo pipefail

# fonts-wine is only recommended by wine, and recommendations are not installed.
run_packages=(cmake make g++ g++-mingw-w64-i686-win32 wine wine32:i386 wine64 fonts-wine)
# clang and its runtime libraries: the fuzz target (libFuzzer and the sanitizers).
test_packages=("${run_packages[@]}" g++-mingw-w64-i686-posix xvfb xauth xdotool imagemagick libgtest-dev libgmock-dev
    libbenchmark-dev clang libclang-rt-14-dev iproute2 nftables)

case "${1:-}" in
run) wanted=("${run_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
*) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
dpkg --print-foreign-architectures | grep -qx i386 || "${as_root[@]}" dpkg --add-architecture i386
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
