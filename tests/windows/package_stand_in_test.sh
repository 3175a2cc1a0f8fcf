#!/usr/bin/env bash
# package_signing_test.sh on a package folder of the executables that build
# without Qt: the command-line tools, and worvanta-gen.exe standing in for
# wOrvanta.exe and for a DLL in a subfolder, so that the engine-only build
# checks the signing and the MSI without the Windows libraries.
# Usage: package_stand_in_test.sh CSV_EXE GEN_EXE ICON VERSION
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/wOrvanta/platforms"
cp "$1" "$2" "$WORK/wOrvanta/"
cp "$2" "$WORK/wOrvanta/wOrvanta.exe"
cp "$2" "$WORK/wOrvanta/platforms/stand-in.dll"
"$HERE/package_signing_test.sh" "$WORK/wOrvanta" "$4" "$3" "$WORK/test"
