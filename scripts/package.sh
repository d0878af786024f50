#!/bin/bash
# Builds quorvane-<version>.zip, what a user carries to the old machine:
# quorvane.exe, README.txt (docs/package-readme.txt) and registry-values.txt
# (the tables of what each save writes), the texts with CRLF line ends for
# Windows. The version is the one of project() in CMakeLists.txt.
# Usage: package.sh [folder]   (build/package by default); prints the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(mkdir -p "${1:-build/package}" && cd "${1:-build/package}" && pwd)
bash scripts/packages.sh test
bash scripts/build.sh program >/dev/null
bash scripts/build.sh native >/dev/null

# As the windows show it: major.minor.
version=$(sed -n 's/^project(Quorvane VERSION \([0-9]*\)\.\([0-9]*\).*/\1.\2/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package: no project(Quorvane VERSION ...) in CMakeLists.txt" >&2; exit 1; }
name=quorvane-$version
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir "$staging/$name"
cp build/program/quorvane.exe "$staging/$name/"
crlf() { sed 's/\r$//; s/$/\r/'; }
sed "s/@VERSION@/$version/g" docs/package-readme.txt | crlf >"$staging/$name/README.txt"
build/native/registry_values --text | crlf >"$staging/$name/registry-values.txt"
rm -f "$folder/$name.zip"
(cd "$staging" && cmake -E tar cf "$folder/$name.zip" --format=zip "$name")
echo "$folder/$name.zip"
