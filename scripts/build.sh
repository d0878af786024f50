#!/bin/bash
# Builds one configuration (native | program | win-tests | fuzz), or all four.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
if [ "${1:-}" = all ]; then
    for configuration in native program win-tests fuzz; do bash "$0" "$configuration"; done
    exit 0
fi
case "${1:-}" in
native) cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release >/dev/null ;;
program) cmake -S . -B build/program -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null ;;
win-tests)
    cmake -S . -B build/win-tests -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686-posix.cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DQUORVANE_TESTS=ON -DQUORVANE_SHIPPED_EXE="$PWD/build/program/quorvane.exe" >/dev/null ;;
fuzz)
    CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_FUZZ=ON >/dev/null ;;
*) echo "usage: $0 native|program|win-tests|fuzz|all" >&2; exit 2 ;;
esac
cmake --build "build/$1" -j"$jobs"
